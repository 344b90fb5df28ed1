#pragma once

#include <QString>

class TAplicacao;

/// The name of the application icon for the dealership's brand; empty when the current icon stays.
QString IconeDaMarca(TAplicacao& aplicacao);
