// The emergency unit's two-sided attendance sheet: the fronts (the risk classification,
// complaint, examination, evolution and requested exams) and the backs (treatment,
// diagnosis, every requested exam and procedure, the nursing areas), in two pairs.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "platform/report/CompositeReport.h"

namespace report {
class Memo;
}

// The front of the first pair; with `pareada` the front of the second (its vital-sign
// line, the attendance's name, the plain signature line, no summary).
class TFicha_CPSMed_UPA : public TFichaAtendimentoBase {
public:
    explicit TFicha_CPSMed_UPA(bool pareada = false);

    const bool pareada;
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    SecaoFicha risco, queixa, exame, evolucao;
    report::Label *cor = nullptr, *vitais = nullptr;
    report::Label* w_Queixa = nullptr;
    report::Memo *xToLife = nullptr, *qrmExCompl = nullptr;
    AssinaturaFicha assinatura;
    RodapeFicha rodape;
    QString resumo;   // the summary this print wrote (empty: none)

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFicha_CPSMed_UPAa : public TFicha_CPSMed_UPA {
public:
    TFicha_CPSMed_UPAa() : TFicha_CPSMed_UPA(true) {}
};

// The back; with `pareada` the back of the second pair.
class TFicha_CPSMed_UPA2 : public TFichaAtendimentoBase {
public:
    explicit TFicha_CPSMed_UPA2(bool pareada = false);

    const bool pareada;
    CamposFicha campos;
    SecaoFicha tratamento, diagnostico, solicitados;
    report::Label *cid = nullptr, *legendaProntuario = nullptr;
    report::Memo* pedidos = nullptr;
    AssinaturaFicha assinatura;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFicha_CPSMed_UPA2a : public TFicha_CPSMed_UPA2 {
public:
    TFicha_CPSMed_UPA2a() : TFicha_CPSMed_UPA2(true) {}
};

// The requested exams (PROCEDIMENTO of CPS6) and the procedure requests (the service's
// name of NOTAMED3) of an attendance, in that order, one line each.
QStringList PedidosVersoUPA(int codigocps);
// The name the front shows: the patient's social name when there is one, else the
// attendance's name.
QString NomeExibidoUPA(const DadosFicha& d);

// The two pairs printed as one duplex job each (front, then back), kept by the desk.
class TFichasUPA {
public:
    TFichasUPA();
    TFicha_CPSMed_UPA frente;
    TFicha_CPSMed_UPA2 verso;
    TFicha_CPSMed_UPAa frentePar;
    TFicha_CPSMed_UPA2a versoPar;
    report::CompositeReport Relatorios, RelatoriosPar;

    // Prepares the pair of the attendance; false without it.
    bool Prepara(int codigocps, bool segundoPar);
    // Previews or prints it, writing the PDF copy first when a path is given.
    void Imprime(int codigocps, bool segundoPar, bool direto, const QString& pdf = {});
};
