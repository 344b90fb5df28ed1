#pragma once

#include "services/general/relatos_erro.h"

#include <QDialog>

/// Shows an error report, which `TRelatosErro` has already logged.
class TfrmMsgErro : public QDialog
{
public:
    TfrmMsgErro(const TRelatoErro& relato, const QDateTime& momento, QWidget* parent = nullptr);

    /// Neither Escape nor the window's closing leaves the report: only OK does.
    void reject() override;
};

/// For as long as it lives, error reports are shown in that window. Start-up holds one.
class VisorMsgErro : public VisorDeErros
{
public:
    void Mostra(const TRelatoErro& relato, const QDateTime& momento) override;

private:
    Override m_override{*this};
};
