#pragma once

#include "utils/cipher.h"

#include <QTemporaryDir>

/// The real cipher under a throwaway key, in force for as long as it lives. Its users link `utils`.
class TestCipher
{
public:
    TestCipher() { m_cipher.CreateKey(); }

private:
    QTemporaryDir m_directory;
    KeyFileCipher m_cipher{m_directory.path()};
    Cipher::Override m_override{m_cipher};
};
