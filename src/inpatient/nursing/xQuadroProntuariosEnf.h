// The diagnosis tab's questionnaire frame: the record frame of the questionnaires, its
// answers kept under the diagnosis record's key.
#pragma once

#include "inpatient/nursing/xQuadrosEnfermagem.h"

class TFrProntuarios;

class QuadroProntuariosEnf : public QuadroProntuarios {
    Q_OBJECT
public:
    explicit QuadroProntuariosEnf(QWidget* parent = nullptr);
    void LoadProntuario(int grupo, int modo, int chave) override;
    void EscondeCabecalho() override;
    TFrProntuarios* FrProntuarios;
};
