// The footer of every page of the inpatient summary guide: the professional team (a page
// holds 5, or 8, and the rest go on following pages, added when the items end first),
// the totals by kind of expense, the billing type, the dates and the user.
#include "billing/tiss_guides/xFicha_InternaTISS.h"
#include "billing/tiss_guides/xLeituraGuia.h"

#include "core/xDadosProfissionalTISS.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A column the query did not select reads as empty text here, while ds.field() is used below for
// columns taken as present. Optional columns such as CODESP go through this helper.
QString texto(db::DataSet& ds, const char* nome)
{
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs once per page and keeps its place in CPSMedicos between pages: each call takes up to
// layout_.linhasEquipe rows and leaves the cursor on the first one not printed, which
// MaisPaginasEquipe then tests. It also leaves alturaEquipeFinal_ for BandaOPMBeforePrint.
void TFicha_InternaTISS::BandaEquipeBeforePrint()
{
    using namespace WS_UNIDADE;
    using report::px;
    if (ContaPagina > 1)
        BandaEquipe->height = px(layout_.alturaEquipeDepois);
    // Totals; the film amount of the Mediservice rule moves from procedures to materials.
    util::Currency procedimentos = totais_.procedimentos;
    util::Currency materiais = totais_.materiais;
    if (plano_.tipo == 25 && !ValorParametro("FilmeMediservice").isEmpty()) {
        // TotalFilmes is built up by SubDetServBeforePrint as the lines go by. With procedures
        // 1000, materials 200 and films 50 the boxes show 950 and 250; the grand total is
        // untouched because the same amount leaves one kind and enters the other.
        const util::Currency filmes = util::Currency::fromDouble(TotalFilmes);
        procedimentos -= filmes;
        materiais += filmes;
    }
    w_H->caption = procedimentos.toBrazilian();
    w_Mat->caption = materiais.toBrazilian();
    w_D->caption = totais_.diarias.toBrazilian();
    w_T->caption = totais_.taxas.toBrazilian();
    w_G->caption = totais_.gases.toBrazilian();
    w_Med->caption = totais_.medicamentos.toBrazilian();
    w_OPME->caption = totais_.opme.toBrazilian();
    w_TotalGeral->caption = totais_.geral().toBrazilian();
    w_TotalGeralOPM->caption = w_TotalGeral->caption;
    if (layout_.tipoFaturamento) {
        // Partial when the period that ends the stay was closed as such.
        QString motivo;
        // periodoFim_ is the period abrePeriodos found to end last, not the one Inter2 currently
        // stands on.
        const QVariant fim = Inter2->lookup(QStringLiteral("INTER2NO"), periodoFim_, QStringLiteral("MOTIVOALTA"));
        motivo = fim.toString().trimmed();
        const bool parcial = motivo == QStringLiteral("6");
        w_TipoFatura->caption = parcial ? QStringLiteral("P") : QStringLiteral("T");
        // The letter also moves sideways, to 63 for partial and 15 for total.
        w_TipoFatura->geometry.moveLeft(px(parcial ? 63 : 15));
    }
    const QString apelido = texto(*d_.Vendedor, "APELIDO").trimmed();
    // The short name wins; the full name serves only when it is blank, and with both blank the
    // label is hidden.
    w_NomeUsuario->caption = apelido.isEmpty() ? texto(*d_.Vendedor, "A_NOME").trimmed() : apelido;
    w_NomeUsuario->enabled = !w_NomeUsuario->caption.isEmpty();
    const bool fimDoTratamento = ValorParametro("ExibirDataHoraMaxTratTiss") == QStringLiteral("S");
    QRSysData2->enabled = !fimDoTratamento;
    qrlDataHoraMaxTrat->enabled = fimDoTratamento;
    qrlDataHoraMaxTrat->caption = DataFimConta.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                                  + HoraFimConta.toString(QStringLiteral("hh:mm"));

    // The professionals: the first page rewinds, each page takes the next ones.
    db::DataSet& equipe = *CPSMedicos;
    if (!equipe.active())
        equipe.open();
    // Only page 1 rewinds. Rewinding on a later page would print the first professionals again and
    // MaisPaginasEquipe might never run out.
    if (pageNumber() == 1)
        equipe.first();
    db::DataSet& empresa = *d_.Empresas;
    const QString codigoHospital =
        d_.Convenio->field(QStringLiteral("CODCRED")).isNull() ? texto(empresa, "CNPJ") : plano_.codcred;
    int n = 0;
    while (!equipe.isEmpty() && !equipe.eof() && n < layout_.linhasEquipe) {
        LinhaEquipe& l = linhasEquipe[n];
        // From here n counts from 1, so "n <= 2" below means the first two rows of the current
        // page, and after the loop n is the number of rows filled.
        ++n;
        const QString cpf = texto(equipe, "A_CPF");
        const QString unimed = texto(equipe, "UNIMED").trimmed();
        l.seq->caption = QString::number(equipe.recNo());
        l.grau->caption = texto(equipe, "GRAUPARTICIPACAO");
        // Without CodigoProfissionalOperadora every row carries the hospital's code. Otherwise the
        // UNIMED code is preferred and the CPF stands in when it is blank; in the layouts with the
        // CBO box the first two rows show the CPF even when there is a UNIMED code, except for
        // plan types 3 and 27.
        if (!CodigoProfissionalOperadora)
            l.operadora->caption = codigoHospital;
        else if (!layout_.ultimaCaixaCBO || unimed.isEmpty())
            l.operadora->caption = unimed.isEmpty() ? cpf : unimed;
        else if (n <= 2)
            l.operadora->caption = plano_.tipo == 3 || plano_.tipo == 27 ? unimed : cpf;
        else
            l.operadora->caption = unimed;
        l.nome->caption = texto(equipe, "A_NOME");
        l.conselho->caption = texto(equipe, "TIPOCONSELHO");
        l.crm->caption = texto(equipe, "A_CREMEB");
        l.uf->caption = texto(equipe, "UFCREMEB");
        if (layout_.ultimaCaixaCBO) {
            const QString medico = texto(equipe, "A_MEDICOS");
            const QString codesp = texto(equipe, "CODESP");
            const QString chave = medico + QLatin1Char('|') + codesp;
            // The lookup can show warnings, so its answer is kept per professional and specialty,
            // and an empty answer is kept too. QuickRepBeforePrint decides when the cache is
            // emptied.
            if (!cbos_.contains(chave)) {
                ContextoTISS contexto{plano_.tipo, plano_.codcred, texto(empresa, "CNPJ")};
                DadosTISS dados;
                DadosProfissionalTISS(*d_.conexoes().Fatura, contexto, medico, codesp,
                                      texto(*d_.CPS1, "ESPECIALIDADE"), dados);
                cbos_.insert(chave, dados[4]);
            }
            l.cpf->caption = cbos_.value(chave);
        } else {
            l.cpf->caption = cpf;
        }
        equipe.next();
    }
    // Rows past the last professional still hold the previous page's text until cleared.
    LimpaLinhasEquipe(n);
    alturaEquipeFinal_ = ContaPagina > 1 ? layout_.alturaEquipeDepois : layout_.alturaEquipe;
    if (layout_.alturaEquipePorLinhas) {
        // Indexed by the rows filled: none gives 35, three give 75. Five or more keep the layout's
        // height. BandaOPMBeforePrint looks up these exact numbers, so the two tables must change
        // together.
        static const int alturas[] = {35, 55, 65, 75, 85};
        if (n < 5)
            alturaEquipeFinal_ = alturas[n];
    }
    BandaEquipe->height = px(alturaEquipeFinal_);
    const QDate faturamento = d_.CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    // Without the parameter, or without a valid billing date, the boxes keep blank slashes to be
    // filled in by hand.
    const bool comData =
        ValorParametro("PreencherDataResumoInternacao") == QStringLiteral("S") && faturamento.isValid();
    const QString data =
        comData ? faturamento.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("      /      /");
    QRLabel107->caption = data;
    QRLabel50->caption = data;
    // Where the special materials follow the team, they take the room of its totals and
    // dates (their band repeats the grand total).
    const bool sobOPM = BandaOPM && ContaPagina > 1;
    // The loop gives one state to the whole group, so the controls that have a condition of their
    // own get it applied again just below.
    for (report::Control* c : abaixoDaEquipe_)
        c->enabled = !sobOPM;
    if (!sobOPM) {
        QRSysData2->enabled = !fimDoTratamento;
        qrlDataHoraMaxTrat->enabled = fimDoTratamento;
        w_NomeUsuario->enabled = !w_NomeUsuario->caption.isEmpty();
    }
}

// Blanks the rows from index preenchidas to the end; a negative count is taken as zero and a full
// page clears nothing.
void TFicha_InternaTISS::LimpaLinhasEquipe(int preenchidas)
{
    for (int i = std::max(preenchidas, 0); i < int(linhasEquipe.size()); ++i) {
        LinhaEquipe& l = linhasEquipe[i];
        for (report::Label* c : {l.seq, l.grau, l.operadora, l.nome, l.conselho, l.crm, l.uf, l.cpf})
            c->caption.clear();
    }
}

// The page break asked for by the last item's line is good for one use; left on, it would force a
// further page.
void TFicha_InternaTISS::BandaEquipeAfterPrint()
{
    PulaPagina->forceNewPage = false;
    PulaPagina->enabled = false;
}

// True while BandaEquipeBeforePrint has left rows unread. It only looks at the cursor, so it is
// meaningful after the footer of the current page has run.
bool TFicha_InternaTISS::MaisPaginasEquipe()
{
    // Professionals the pages could not hold go on pages of their own.
    return CPSMedicos->active() && !CPSMedicos->isEmpty() && !CPSMedicos->eof();
}
