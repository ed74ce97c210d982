// The image bank on the company form's tab "Imagens".
#pragma once

#include "startup/empresa/xBancoImagensVazio.h"

class TBancoImagens;

class TBancoImagensEmpresa : public BancoImagensEmpresa {
public:
    explicit TBancoImagensEmpresa(QWidget* parent = nullptr, TBancoImagens* quadro = nullptr);

    void AbreImagens(const QString& tipo) override;
    QString tipoAberto() const override;

    TBancoImagens* Quadro;
};
