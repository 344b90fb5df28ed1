#pragma once

// Reads the installation's files into the context. "korvan.ini", beside the executable, names the server directory;
// "conexao.dat" there holds the settings; "credenciais.dat", there or else beside the executable, the database logins;
// and the update directory may hold "senhabd.dat" and "memoria.txt". Each operation tells the user why it failed.

#include <QString>

#include <functional>
#include <optional>

class TAplicacao;

class TArquivosConfiguracao
{
public:
    static constexpr auto ArquivoIni = "korvan.ini";
    static constexpr auto ArquivoConexao = "conexao.dat";
    static constexpr auto ArquivoCredenciais = "credenciais.dat";

    /// Asks the user for the server directory; nothing when they cancel.
    using PerguntaLocalServidor = std::function<std::optional<QString>()>;

    explicit TArquivosConfiguracao(TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    /// When the file is missing, asks for the directory and writes it.
    bool AbriArqIni(const PerguntaLocalServidor& pergunta = {});
    bool AbriArqDat();

    /// For whoever asks: warns the user when the directory lacks "conexao.dat".
    static bool ValidaLocalServidor(const QString& pasta);

private:
    bool TentaArquivo(const QString& caminho, const std::function<void(const QString&)>& acao) const;
    QString CaminhoDasCredenciais() const;
    bool LeDiretorioAtualizacao();

    TAplicacao& m_aplicacao;
};
