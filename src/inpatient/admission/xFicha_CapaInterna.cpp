/*
 * Lays out and prints the cover sheet of an inpatient record. The opener writes ward and bed into
 * the form and passes it on with the attendance code to the shared printing routine. Prepara then
 * fixes the patient, fills the named captions, the header and the footer, and renders.
 */
#include "inpatient/admission/xFicha_CapaInterna.h"

#include <memory>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TFicha_CapaInterna::TFicha_CapaInterna()
{
    using report::px;
    title = QStringLiteral("PRONTUÁRIO");
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    report::Band* topo = addBand(report::BandType::PageHeader, px(70));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    report::Band* corpo = addBand(report::BandType::Title, px(300));
    report::Label* t = corpo->addLabel(QRectF(0, px(10), page.contentWidth(), px(30)), title);
    t->font = report::font(QStringLiteral("Arial"), 20, report::Bold);
    t->alignment = Qt::AlignHCenter;
    // Adds a caption and its value as a pair, the value 124 pixels to the right of the caption: x
    // = 380 puts it at 504. The name is the key under which the value is filled later, and the
    // label is returned so that ward and bed can be kept as members.
    const auto linha = [&](qreal y, const QString& rotulo, const char* nome, qreal x = 0) {
        c.rotulo(corpo, x, y, 120, rotulo);
        report::Label* l = c.valor(corpo, x + 124, y, 300, nome);
        l->font = report::font(QStringLiteral("Arial"), 11);
        return l;
    };
    w_Ala = linha(70, QStringLiteral("Ala:"), "w_Ala");
    w_Leito = linha(70, QStringLiteral("Leito:"), "w_Leito", 380);
    linha(100, QStringLiteral("Paciente:"), "A_NOME");
    linha(124, QStringLiteral("Atendimento:"), "CODIGOCPS");
    linha(124, QStringLiteral("Registro:"), "CODIGOPAC", 380);
    linha(148, QStringLiteral("Data de Nascimento:"), "NASC");
    linha(148, QStringLiteral("Idade:"), "IDADE", 380);
    linha(172, QStringLiteral("Data de Admissão:"), "A_DATAFAT");
    linha(172, QStringLiteral("Hora:"), "A_HORA", 380);
    linha(196, QStringLiteral("Data Alta:"), "DATASAIDA");
    linha(196, QStringLiteral("Hora:"), "HORASAIDA", 380);
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_CapaInterna"));
}

TFicha_CapaInterna::~TFicha_CapaInterna()
{
    delete cabecalho_;
    delete rodape_;
}

// Expects the shared attendance to be in place already. The patient is fixed from its CODIGOPAC
// before the captions are filled, so the patient record matches the attendance being printed.
const report::Document& TFicha_CapaInterna::Prepara()
{
    previewMinimizeButton = false;
    Dados->FixaPaciente(impint::campo(Dados->CPS1, "CODIGOPAC"));
    cabecalho_->Preenche();
    rodape_->Preenche();
    impint::poeAtendimento(controles_);
    return render();
}

TFicha_CapaInterna& FichaCapaInterna()
{
    return FormaUnica<TFicha_CapaInterna>();
}

// Ward and bed are written before the form is handed over, since Prepara assigns neither of them
// itself. Empty strings are written as they come, which also clears the values of an earlier
// cover.
void ImprimeCapaInterna(int codigocps, const QString& ala, const QString& leito)
{
    TFicha_CapaInterna& f = FichaCapaInterna();
    f.w_Ala->caption = ala;
    f.w_Leito->caption = leito;
    ImprimeFichaDoAtendimento(codigocps, f, false, false);
}
