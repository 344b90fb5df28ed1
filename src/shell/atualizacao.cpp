#include "shell/atualizacao.h"

#include "platform/launcher.h"
#include "utils/messages.h"

#include <QDateTime>
#include <QDir>

bool VerificaAtualizacao(const QString& executavel, const QString& dirAtualizacao)
{
    if (!QFileInfo(dirAtualizacao).isDir()) {
        QELUtils::MensagemDlg("Não foi possível localizar o diretório configurado para verificar se há nova versão do "
                              "Zavor GVX.\r\nConfigure-o para poder utilizar o sistema.",
                              MessageKind::Confirmation, {Button::Ok});
        return false;
    }

    // No separator is added: a directory configured without one offers no update.
    const QFileInfo atual(executavel);
    const QFileInfo candidato(dirAtualizacao + atual.fileName());
    if (!candidato.exists() || candidato.lastModified() <= atual.lastModified())
        return false;

    if (Launcher::Current().Start({.program = atual.dir().filePath("QELUpd.exe"),
                                   .arguments = {candidato.filePath(), executavel, atual.fileName()}}))
        return true;
    ShowError("[Erro 2099] Não foi possível realizar a atualização do Zavor GVX.\r\n"
              "Arquivo KorvanUpd.exe não encontrado.");
    return false;
}
