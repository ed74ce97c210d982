/*
 * Prints the authorization guide on a pre-printed form by reworking the bands of TGuiaAutoriza3.
 * The constructor adds a procedures band under the title once; before each print the base prepares
 * the guide and this class then blanks, marks or switches parts according to the request and its
 * plan.
 */
#include "billing/autorizacao/XGuiaAutoriza5.h"

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

TGuiaAutoriza5& TGuiaAutoriza5::Instancia(TDados& dados) { return GuiaMantida<TGuiaAutoriza5>(dados); }

TGuiaAutoriza5::TGuiaAutoriza5(TDados& dados) : TGuiaAutoriza3(dados)
{
    using report::px;
    blocoSolicitante_ = false;
    const qreal w = page.contentWidth();
    // The band is a child of the title, so it prints right below it. Its heading takes the top 16
    // pixels and the memo starts at 18.
    QRBandProcedimento = Titulo->addChild(px(40));
    QRBandProcedimento->name = QStringLiteral("QRBandProcedimento");
    QRLabelProcedimento = QRBandProcedimento->addLabel(QRectF(0, px(2), w, px(14)),
                                                       QStringLiteral("Nome do(s) Procedimento(s) Solicitado(s)  "));
    QRLabelProcedimento->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    QRMemoProcedimento = QRBandProcedimento->addLabel(QRectF(0, px(18), w, px(16)), QString());
    QRMemoProcedimento->name = QStringLiteral("QRMemoProcedimento");
    QRMemoProcedimento->font = report::font(QStringLiteral("Arial"), 9);
    // Wrapping and stretching go together: a long list of names runs onto more lines and the label
    // grows past its initial 16 pixels.
    QRMemoProcedimento->wordWrap = true;
    QRMemoProcedimento->autoStretch = true;
    QRSubDetail1->name = QStringLiteral("DetailBandProcedimento");
    w_Formulario->caption = QStringLiteral("GuiaAutoriza5");
}

void TGuiaAutoriza5::QuickRepBeforePrint()
{
    // The base goes first, because everything below removes or replaces parts of the guide it
    // prepares.
    TGuiaAutoriza3::QuickRepBeforePrint();
    relatorio_ = false;
    // Only the plan's name on top; no bed on the pre-printed form.
    w_Titulo->caption.clear();
    w_Numero->caption.clear();
    Logo->clear();
    for (report::Label* l : {QRLabel44, QRLabel45, QRLabel46, QRLabel47, QRLabel48, QRLabel49})
        l->caption.clear();
    w_Leito->caption.clear();
    QRLabelLeito->caption.clear();

    const QString tipo = Solicitacao->field(QStringLiteral("TIPOGUIA")).asString().trimmed();
    // This is a text comparison: "1" and "2" print the band, "3" does not, and an empty type sorts
    // before "3" and prints it too.
    BandaInternamento->enabled = tipo < QLatin1String("3");
    // Every print clears the crosses first: a clinic outside the form's four marks none.
    const int clinica = Solicitacao->field(QStringLiteral("TIPOINTERNACAO")).asInteger();
    // The marks count from 1 and the list from 0: a value of 2 puts the cross in w_Tipo1.at(1) and
    // empties the others.
    for (int i = 0; i < w_Tipo1.size(); ++i)
        w_Tipo1.at(i)->caption = i + 1 == clinica ? QStringLiteral("x") : QString();

    // Only the value 1 in FROMCONVENIO gives the full layout; a null converts to 0 and gives the
    // short one.
    const bool completo = agenda::Valor(d, QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                        {{QStringLiteral("C"), Solicitacao->field(QStringLiteral("CONVENIO")).value()}})
                              .toInt() == 1;
    QRLabelHistorico->caption = completo ? QStringLiteral("Histórico Patológico Atual") : QStringLiteral("Solicito;");
    if (!completo)
        w_Historico->caption.clear();
    QStringList nomes;
    for (const Item& i : itens_)
        nomes << i.nome;
    QRMemoProcedimento->caption = nomes.join(QStringLiteral(", "));
    // The full layout joins the names in one band, the short one lists the items line by line.
    // These switches are set both ways at each print, so the previous plan's layout does not
    // linger.
    QRBandProcedimento->enabled = completo;
    itensPorLinha_ = !completo;
    Sumario->enabled = completo;
}
