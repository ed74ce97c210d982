// The sheets printed before the professional writes: the reception's "Ficha de
// Atendimento" / "Ficha de Acompanhamento" and the obstetric emergency sheet "Ficha de
// Pronto Atendimento", with the attendance's bar code and the areas filled by hand.
#pragma once

#include <optional>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
}

class TFicha_CPS : public TFichaAtendimentoBase {
public:
    TFicha_CPS();

    // "Ficha de Acompanhamento": the hand-fill captions and the CID rules off for this
    // print; the caller's choice is put back after it.
    bool acompanhamento = false;
    // The attendance record's standard sheet: the body grows by the items' list when it
    // is asked for (173 plain, 198 with the list), and the plan line shows the product's
    // description when the caller gives one.
    int alturaCorpo = 173;
    QStringList itens;
    std::optional<QString> plano;

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Barcode* codigoBarras = nullptr;
    report::Label *prontAmb = nullptr, *prontInt = nullptr;
    report::Label *biometria = nullptr, *guiaBiometria = nullptr, *segundoNome = nullptr;
    report::Shape* caixaBiometria = nullptr;
    report::Memo* emergencias = nullptr;
    report::Memo* QRMemo1 = nullptr;     // the items' list
    report::Label* w_Plano = nullptr;
    report::Band* corpo = nullptr;
    QList<report::Label*> secoes;        // "Atendimento Médico", "Resumo de Exame Físico", ...
    QList<report::Control*> risco, legenda;   // the "Risco" box; the colour legend
    report::Label *w_Medico = nullptr, *w_Cremeb = nullptr, *diretor = nullptr, *assinaturaPaciente = nullptr;
    report::Shape *linhaMedico = nullptr, *linhaDiretor = nullptr, *linhaPaciente = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFicha_CPSJq : public TFichaAtendimentoBase {
public:
    TFicha_CPSJq();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Barcode* codigoBarras = nullptr;
    report::Label *prontAmb = nullptr, *prontInt = nullptr, *avaliacao = nullptr;
    QMap<QString, report::Label*> condutas;   // by flag column
    report::Memo *queixa = nullptr, *exame = nullptr, *diagnostico = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

// "Ficha de Atendimento Oncologico": the oncology consultation shown on the desk.
class TFicha_CPSOnco : public TFichaAtendimentoBase {
public:
    TFicha_CPSOnco();

    int indiceOnco = 0;   // the CPSONCO row printed, set before printing
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Barcode* codigoBarras = nullptr;
    report::Label *prontAmb = nullptr, *prontInt = nullptr;
    QMap<QString, report::Memo*> textos;   // QUEIXAP, HMA, DIAGNOSTICO, CONDUTA
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

// The evaluation line: "O" obstetric, "C" clinical, anything else both boxes empty.
QString AvaliacaoObstetricaFicha(const QString& avaliacao);
// A conduct box: "[ X ] " for "S", else "[   ] ".
QString CaixaCondutaFicha(const QString& flag);
// The colour or race of the patient as its word ("" outside both code sets).
QString CorRacaFicha(const QString& cor);
