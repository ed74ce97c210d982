// "Ficha de Atendimento": the printed record of one attendance on A4 with every block of
// the family, the installation's layout (parameter LayoutFichaAtendimento), the
// ophthalmology mode and the director's line.
#pragma once

#include <QImage>
#include <optional>

#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
}

class TFicha_CPSMed2 : public TFichaAtendimentoBase {
public:
    TFicha_CPSMed2() : TFicha_CPSMed2(false) {}

    // The complaint bar's caption and the section headings: the desk sets "Queixa
    // Principal" with the headings on, or "Atendimento Profissional" with them off.
    void Cabecalhos(bool com);

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    SecaoFicha queixa, antecedente, exame, resultado, exames, diagnostico, tratamento;
    report::Label *w_Queixa = nullptr, *QRLabel35 = nullptr, *QRLabel36 = nullptr, *QRLabel37 = nullptr,
                  *QRLabel38 = nullptr, *QRLabel41 = nullptr, *QRLabel42 = nullptr, *QRLabel45 = nullptr,
                  *cid = nullptr;
    report::Memo *w_ExOft = nullptr, *qrmExCompl = nullptr, *xToLife = nullptr;
    AssinaturaFicha assinatura;
    RodapeFicha rodape;
    // Set by the desk: the professional's picture to print (null: none), unstretched,
    // in place of the stored one.
    std::optional<QImage> assinaturaMedico;

protected:
    // The ophthalmology sheet: the same blocks without the installation's layouts, the
    // director's caption fixed, the council as "CRM: ".
    explicit TFicha_CPSMed2(bool oftalmologica);
    void Preenche(const DadosFicha& d) override;
    const bool oftalmologica_;

private:
    void PreencheLeiaute(const DadosFicha& d);
};

// "Ficha de Atendimento" of the ophthalmology desk.
class TFicha_CPSMedOftalmo : public TFicha_CPSMed2 {
public:
    TFicha_CPSMedOftalmo() : TFicha_CPSMed2(true) {}
};

// The ophthalmology paragraph of the attendance sheet from a CPSOFTALMO row: every value
// cut or padded to its column so the eyes line up.
QString TextoOftalmoFicha(const QVariantMap& oftalmo);
// The first answer of the attendance's record whose question begins with "QUEIXA".
QString QueixaProntuarioFicha(int codigocps);
// The symptom the triage noted for the attendance.
QString SintomaTriagemFicha(int codigocps);
// Whether the workstation (user.ini [main] oftalmo) or the user works in ophthalmology.
bool ModoOftalmoFicha();
