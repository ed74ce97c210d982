// The header of the inpatient summary guide: printed on page 1 only (the band has no
// height after it), filled on every page: the guide number, the provider code, the
// discharge, the obstetric cross and the stay's dates.
#include "billing/tiss_guides/xFicha_InternaTISS.h"

#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The obstetric options of box 30 and where their cross goes.
int posicaoCruz(const QString& opcao)
{
    // Left edges in design pixels, indexed by option minus one: "1" gives 17 and "4" gives 336.
    // Empty or non-numeric text, 0, or anything above 9 gives -1, which means no cross.
    static const int posicoes[] = {17, 89, 144, 336, 429, 557, 660, 742, 830};
    bool ok = false;
    const int n = opcao.toInt(&ok);
    return ok && n >= 1 && n <= 9 ? posicoes[n - 1] : -1;
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs for each page and refills all the boxes, even when the band has no height. It relies on
// what the set-up read: plano_, periodoFim_ and the account's dates. ContaPagina has to be 0 when
// the pages start, or the first one would lose its header.
void TFicha_InternaTISS::Band_TituloBeforePrint()
{
    using namespace WS_UNIDADE;
    using report::px;
    db::DataSet& cps = *d_.CPS1;
    ++ContaPagina;
    if (ContaPagina == 1) {
        // Set again here because a page after the first leaves the height at zero.
        Band_Titulo->height = px(layout_.alturaTitulo);
    } else {
        // The room freed by the header goes to the bottom of the page: the team band, and the
        // materials band where the layout has one, take their heights for later pages.
        Band_Titulo->height = 0;
        if (BandaOPM)
            BandaOPM->height = px(layout_.alturaOPMDepois);
        BandaEquipe->height = px(layout_.alturaEquipeDepois);
    }
    // Only the value "1" hides the hospital logo; a missing setting counts as "0" and shows it.
    if (report::Control* logo = Band_Titulo->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    w_Guia->caption = numeroGuia();
    w_Guia2->caption = w_Guia->caption;
    w_Guia2->enabled = ValorParametro("Bradesco2010") != QStringLiteral("S");

    // The discharge is the period's that ends the stay, else the attendance's.
    Inter2->first();
    // If the closing period is not among the rows, the discharge falls back to the attendance's
    // and fimPeriodo stays invalid, which also keeps the death boxes off below.
    const bool achouFim = !Inter2->isEmpty() && Inter2->locate(QStringLiteral("INTER2NO"), periodoFim_);
    const QString altaPeriodo = achouFim ? TextoDaGuia(*Inter2, "TIPOALTATISS") : QString();
    const QDate fimPeriodo = achouFim ? Inter2->field(QStringLiteral("A_DATAFIM")).asDateTime().date() : QDate();
    // locate() moved the cursor. It goes back to the first period because the entry hour, the
    // instalment and the boxes bound to the period are read from the current row.
    Inter2->first();
    w_MotivoSaida->caption.clear();
    const QString alta = !altaPeriodo.isEmpty() ? altaPeriodo : TextoDaGuia(cps, "TIPOALTATISS");
    // The code is printed only if TISS114 has it; an unknown one leaves the box blank.
    if (!alta.isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT CODIGO FROM TISS114 WHERE CODIGO = :CODIGO"));
        q.param(QStringLiteral("CODIGO")).setValue(alta);
        q.execute();
        if (q.next()) {
            w_MotivoSaida->caption = q.value(0).toString();
            q.close();
        }
    }
    // Forgotten at every page start, so that a comparison with the previous line does not reach
    // across a page break.
    UltimoCodigo.clear();
    UltimoProfissional = 0;

    db::DataSet& empresa = *d_.Empresas;
    // The null test looks at the plan's current row, but the code printed is the one saved in
    // plano_ at set-up. Without a code the hospital's CNPJ is used.
    w_CNPJ->caption =
        d_.Convenio->field(QStringLiteral("CODCRED")).isNull() ? TextoDaGuia(empresa, "CNPJ") : plano_.codcred;
    // Has to come after the general rule, since for these two plan types a configured code
    // replaces either result.
    if (plano_.tipo == 2 || plano_.tipo == 18) {
        const QString bradesco = util::readString(IniConfig, "cps", "bradescoint");
        if (!bradesco.isEmpty())
            w_CNPJ->caption = bradesco;
    }
    // Assigned afresh on each page. Types 3 and 27 always turn it on; other plans only when the
    // layout allows it and the plan's own parameter is "S", looked up under a key such as
    // CONVENIO12 for plan 12.
    CodigoProfissionalOperadora = plano_.tipo == 3 || plano_.tipo == 27;
    if (layout_.cpfCampo48 && !CodigoProfissionalOperadora)
        CodigoProfissionalOperadora = BuscaParametroSistema(QStringLiteral("CONVENIO") + QString::number(plano_.convenio),
                                                            QStringLiteral("IMPRIMECPFCAMPO48_RESUMOINT"))
                                      == QStringLiteral("S");
    if (layout_.cruzObstetrica) {
        const int x = posicaoCruz(TextoDaGuia(cps, "TIPOINTERNAOBSTR"));
        w_Mulher->caption = x >= 0 ? QStringLiteral("X") : QString();
        // Only the left edge changes; the height on the page and the size stay as montaCabecalho
        // set them. With no valid option the caption is empty, so the old position does not
        // matter.
        if (x >= 0)
            w_Mulher->geometry.moveLeft(px(x));
    }
    w_CidObto->caption = TextoDaGuia(cps, "CIDOBITO");
    // "00:00:00" stands for an end without a time, and w_horaMax2 is disabled further down when it
    // holds that text.
    w_horaMax2->caption = HoraFimConta.isValid() ? HoraFimConta.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00");
    // The dates have three sources, each overriding the one before: the account's own, the range
    // chosen in the window when TravaTratDias is filled, and the attendance's fields when
    // DataSaidaTotal is "S". The order of the blocks is what sets this precedence.
    QDate entrada = DataInicioConta, saida = DataFimConta;
    if (!ValorParametro("TravaTratDias").isEmpty()) {
        entrada = escolhas_.inicio.date();
        saida = escolhas_.fim.date();
    }
    w_Datax1->caption = entrada.isValid() ? entrada.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    w_Datax2->caption = saida.isValid() ? saida.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    w_horaMax2->enabled = w_horaMax2->caption != QStringLiteral("00:00:00");
    w_Datax2->enabled = saida.isValid();
    QRDBText17->caption = Inter2->isEmpty() ? QString() : ImpressoDaGuia(*Inter2, "A_HORA");
    if (ValorParametro("DataSaidaTotal") == QStringLiteral("S")) {
        QRDBText17->caption = ImpressoDaGuia(cps, "A_HORA");
        w_Datax1->caption = ImpressoDaGuia(cps, "A_DATAFAT");
        // An attendance without a discharge date keeps the end date worked out above.
        if (!cps.field(QStringLiteral("DATASAIDA")).isNull())
            w_Datax2->caption = ImpressoDaGuia(cps, "DATASAIDA");
    }
    QRDBText12->caption = TextoDaGuia(cps, "NUMEROOBITO");
    const QDate altaAtendimento = cps.field(QStringLiteral("DATASAIDA")).asDateTime().date();
    // The death certificate and cause are shown only on the guide whose closing period ends on the
    // day of discharge. With discharge on day 10, a period ending on day 5 hides both. The
    // validity test keeps two missing dates from counting as equal.
    const bool obitoNaAlta = altaAtendimento.isValid() && altaAtendimento == fimPeriodo;
    w_CidObto->enabled = obitoNaAlta;
    QRDBText12->enabled = obitoNaAlta;
    preencheCaixasLigadas();
}

// Fills the boxes that the layout table ties directly to a field. Inter2 must be on the wanted
// period, because its current row is used.
void TFicha_InternaTISS::preencheCaixasLigadas()
{
    using namespace WS_UNIDADE;
    const QString cps = QString::number(d_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    const QString parcela = Inter2->isEmpty() ? QString() : TextoDaGuia(*Inter2, "PARCELA");
    // Attendance 1234 with instalment 2 prints as "1234/2", or as "1234" alone in layout 3.00.01.
    // Without periods the part after the bar is empty.
    rotulos_.value(QStringLiteral("w_CPSLogo"))->caption =
        layout_.tipo == LayoutResumo::V3_00_01 ? cps : cps + QStringLiteral("/") + parcela;
    // The dataset is chosen again on each page from the source in the table, so the boxes follow
    // the current rows.
    for (const CaixaLigada& l : ligadas_) {
        db::DataSet* ds = nullptr;
        switch (l.caixa->fonte) {
        case FonteCaixa::CPS1:
            ds = d_.CPS1;
            break;
        case FonteCaixa::Convenio:
            ds = d_.Convenio;
            break;
        case FonteCaixa::Empresa:
            ds = d_.Empresas;
            break;
        case FonteCaixa::Paciente:
            ds = d_.Paciente;
            break;
        case FonteCaixa::Periodo:
            ds = Inter2.get();
            break;
        default:
            break;
        }
        // An unhandled source, a closed dataset or one without rows clears the box, so no text
        // from an earlier page remains.
        l.valor->caption = ds && ds->active() && !ds->isEmpty() ? ImpressoDaGuia(*ds, l.caixa->campo) : QString();
    }
}

// Only gathers the inputs; NumeroGuiaImpresso decides which number is printed. The result depends
// on the current row of Inter2, and without periods guiaPeriodo and parcela keep their initial
// values.
QString TFicha_InternaTISS::numeroGuia() const
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    DadosNumeroGuia n;
    n.tipoConvenio = plano_.tipo;
    n.aGuia = cps.field(QStringLiteral("A_GUIA")).asString();
    n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = plano_.codcred;
    if (!Inter2->isEmpty()) {
        n.guiaPeriodo = Inter2->field(QStringLiteral("A_GUIA")).value();
        n.parcela = TextoDaGuia(*Inter2, "PARCELA");
    }
    n.imprimiParcela = ValorParametro("ImprimiParcela") == QStringLiteral("S");
    n.numeraGuiaIntUnimed = ValorParametro("NumeraGuiaIntUnimed");
    // The layout's flag picks which of the two numbering variants applies, so this method needs no
    // test of the layout itself.
    return NumeroGuiaImpresso(n, layout_.guiaUnimedInteira ? VarianteNumeroGuia::ResumoInternacao
                                                           : VarianteNumeroGuia::ResumoInternacao030001);
}
