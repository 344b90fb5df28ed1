// Apart from `main`, so that programs with a `main` of their own may link the test support too.

/// Firebird's client library never frees its iconv converters, nor a few bytes of a network login.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:__gconv_open\nleak:__gconv_lookup_cache\nleak:isc_attach_database\n";
}
