#include "platform/clock.h"

Clock& Clock::Default()
{
    static Clock system;
    return system;
}
