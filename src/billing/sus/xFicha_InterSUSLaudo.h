// "LAUDO PARA SOLICITAÇÃO/AUTORIZAÇÃO DE MUDANÇA DE PROCEDIMENTO" / "E DE PROCEDIMENTO (S)
// ESPECIAIS (AIS)": the first sheet (A4), the continuation sheet `TFicha_InterSUSLaudo1`
// (Letter) and the Goiás layout `TFicha_InterSUSLaudo2` (Letter).
#pragma once

#include "billing/sus/xFormularioLaudo.h"

// What the three sheets share: the title, the establishment, the patient's identity.
class TLaudoMudancaBase : public TFormularioLaudo {
protected:
    TLaudoMudancaBase(report::Paper papel, const QString& rodape, const QString& folha, bool cabecalhoEstado);
    void preencheIdentificacao(bool porTipo);
    void preencheProfissional(bool nome);
};

class TFicha_InterSUSLaudo : public TLaudoMudancaBase {
public:
    TFicha_InterSUSLaudo();
    // This print's inputs, back to their defaults after it.
    bool MostraCampo = false;
    bool dataSolicitacao = true;   // the request date prints
    bool profissional = true;      // the professional's name, CPF and council number print
    QString CidSecundario, CodigoAnterior, DescricaoAnterior, CodigoNovo, DescricaoNovo;

protected:
    void preenche() override;
};

class TFicha_InterSUSLaudo1 : public TLaudoMudancaBase {
public:
    TFicha_InterSUSLaudo1();
    bool dataSolicitacao = false;

protected:
    void preenche() override;
};

class TFicha_InterSUSLaudo2 : public TLaudoMudancaBase {
public:
    TFicha_InterSUSLaudo2();
    bool MostraCampo = false;

protected:
    void preenche() override;
};

TFicha_InterSUSLaudo& Ficha_InterSUSLaudo();
TFicha_InterSUSLaudo1& Ficha_InterSUSLaudo1();
TFicha_InterSUSLaudo2& Ficha_InterSUSLaudo2();
