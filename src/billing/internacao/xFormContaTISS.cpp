// The "&TISS" button of the account dialog and the guides of its menu: the inpatient
// summary in its layouts, its continuation page, the other-expenses guide and the
// individual fee guide.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "billing/internacao/xFormConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

const QString& semTratamento()
{
    static const QString m = QStringLiteral("Primeiro é necessário selecionar um tratamento");
    return m;
}

// A column name cannot be bound as a parameter, so it is written into the SQL and must be a
// literal from the code. An invalid or null result reads as an empty text or as 0 in the callers'
// conversions.
QVariant colunaPlano(int convenio, const char* coluna)
{
    return db::scalar(*Dados->conexoes().Fatura,
                      QStringLiteral("SELECT %1 FROM CONVENIO WHERE CONVENIO = :CONVENIO").arg(QLatin1String(coluna)),
                      {{QStringLiteral("CONVENIO"), convenio}}, Dados->conexoes().TransFatura);
}

QString flagGuiaResumo(CobrancaConta c)
{
    switch (c) {
    case CobrancaConta::Nao:
        return QStringLiteral("N");
    case CobrancaConta::Hon:
        return QStringLiteral("H");
    case CobrancaConta::Bloq:
        return QStringLiteral("B");
    default:
        return QStringLiteral("S");
    }
}

// The summary guide's procedure kinds, whose codes the automatic condensing compares.
const QString& tiposProcedimento()
{
    // The position matters as well as the letter: H is bound as TIPOPROC1 and the final S as
    // TIPOPROC11.
    static const QString t = QStringLiteral("HRUOMBVQEPS");
    return t;
}

}  // namespace WS_UNIDADE
}  // namespace

void TFormConta::BitBtn1Click()
{
    // The surgery booking and the request item are marked when a print of the menu runs,
    // not when the menu opens: a menu closed without a choice changes nothing.
    menuPendente_ = true;
    LimparTratamento = QStringLiteral("N");
    // The combo's entries must keep the order of CobrancaConta, because the index is compared with
    // the enum value. This is only a warning, and the menu still opens.
    if (w_Cobranca->currentIndex() != int(CobrancaConta::Sim))
        ui::Dialogs::warning(QStringLiteral("Atenção. \rO Filtro de cobrança está ativo.\rConta não deve ser apresentada ao Paciente"));
    // popup() returns at once, before a choice is made, which is why the pending mark lives in a
    // member and not in a local variable.
    PopupMenu1->popup(BitBtn1->mapToGlobal(BitBtn1->rect().bottomLeft()));
}

// Stores the marks of a menu print once per opening of the menu. The guides call it just before
// their hook, after their own checks, so a print refused for lack of a treatment writes nothing
// and leaves the mark pending.
void TFormConta::gravaMenuTISS()
{
    if (!menuPendente_)
        return;
    // Lowered before the updates, so a second guide in the same choice does not repeat them: in
    // ResumoOutrasDespesasClick the summary writes and the other expenses find nothing pending.
    menuPendente_ = false;
    db::DataSet& cps1 = *Dados->CPS1;
    const db::Field& marcacao = cps1.field(QStringLiteral("MARCACAO"));
    // Null and 0 both mean that no booking is linked to the account; the request item below
    // follows the same rule.
    if (!marcacao.isNull() && marcacao.asInteger() != 0)
        Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACIRURGIA SET FEITO = '1' WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("NUMERO"), marcacao.asInteger()}});
    const db::Field& solicitacao = cps1.field(QStringLiteral("SOLICITAINTER"));
    if (!solicitacao.isNull() && solicitacao.asInteger() != 0)
        Dados->ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 5 WHERE INDICE = :INDICE"),
                          {{QStringLiteral("INDICE"), solicitacao.asInteger()}});
}

// Decides whether condensing stays on. More than one distinct procedure code keeps it. With one
// code or none, a single special material in a ticked treatment switches it off. The result is
// left in the w_Condens combo, not in the parameter, so the caller has to read Escolhas() again.
void TFormConta::condensacaoAutomatica(const EscolhasContaInternacao& escolhas)
{
    namespace u = WS_UNIDADE;
    FiltroItensConta filtro;
    filtro.servico = QStringLiteral("S");
    filtro.shSomenteSH = true;
    filtro.unidade = false;
    const CondicaoConta tratamentos = escolhas.condicaoTratamentos(QStringLiteral("I"));
    const CondicaoConta itens = escolhas.condicaoItens(filtro);
    QVariantMap valores = tratamentos.valores;
    // Merging overwrites equal names, so the two conditions must not use one parameter name for
    // different values.
    valores.insert(itens.valores);
    QStringList tipos;
    for (int i = 0; i < u::tiposProcedimento().size(); ++i) {
        // Numbered placeholders let each letter be bound separately inside the IN list.
        const QString nome = QStringLiteral("TIPOPROC%1").arg(i + 1);
        tipos << QLatin1Char(':') + nome;
        valores.insert(nome, QString(u::tiposProcedimento().at(i)));
    }
    // The service items of every ticked treatment at once, as the guide lists them.
    const int codigos =
        db::scalar(*Dados->conexoes().Fatura,
                   QStringLiteral("SELECT COUNT(DISTINCT COALESCE(I.CODIGOAMB, '')) FROM INTER3 I "
                                  "INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV) WHERE ") +
                       tratamentos.texto + itens.texto + QStringLiteral(" AND S.A_TIPO IN (%1)").arg(tipos.join(u',')),
                   valores, Dados->conexoes().TransFatura)
            .toInt();
    // COUNT(DISTINCT) ignores nulls, so COALESCE turns the items without a code into one further
    // code: one item with a code and two without give 2, and condensing stays.
    if (codigos > 1)
        return;
    FiltroItensConta opme;
    opme.cobranca = false;
    opme.unidade = false;
    // This text is appended straight after a finished condition, so it has to bring its own
    // leading AND or be empty.
    const CondicaoConta janela = escolhas.condicaoItens(opme);
    for (int tratamento : escolhas.selecao.tratamentos) {
        // A new copy for each treatment keeps the window's values and replaces only the account
        // and treatment keys.
        QVariantMap v = janela.valores;
        v.insert(QStringLiteral("CODIGOINT"), escolhas.selecao.codigocps);
        v.insert(QStringLiteral("TRATAMENTO"), tratamento);
        const int especiais =
            db::scalar(*Dados->conexoes().Fatura,
                       QStringLiteral("SELECT COUNT(*) FROM INTER32 I INNER JOIN MATMED M ON (M.CODIGOMM = I.CODIGOMM) "
                                      "WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO "
                                      "AND M.A_CODAMB IN ('72000008', '72000000')") +
                           janela.texto,
                       v, Dados->conexoes().TransFatura)
                .toInt();
        // One hit in one treatment settles it for the whole guide, so the remaining treatments are
        // not queried.
        if (especiais > 0) {
            w_Condens->setCurrentIndex(int(CondensaConta::Nao));
            return;
        }
    }
}

// Returns true only when the summary went through the layout hook. ResumoOutrasDespesasClick
// relies on this to decide whether the other expenses follow.
bool TFormConta::ResumoInternacaoClick()
{
    namespace u = WS_UNIDADE;
    if (Dados->Inter4 && Dados->Inter4->active()) {
        Dados->Inter4->close();
        Dados->Inter4->open();
    }
    EscolhasContaInternacao escolhas = Escolhas();
    if (escolhas.selecao.periodos.isEmpty()) {
        ui::Dialogs::error(u::semTratamento());
        return false;
    }
    QString nova = QStringLiteral("N");
    BuscaParametro(QStringLiteral("GuiaResumoIntNova"), nova);
    // The layout depends on the plan's VERSAO_SCHEMA together with the GuiaResumoIntNova
    // parameter, both read at each print, so a changed setting takes effect without reopening the
    // dialog.
    const LayoutResumoInternacao layout =
        LayoutResumoContaPorVersao(u::colunaPlano(convenio_, "VERSAO_SCHEMA").toString().trimmed(), nova.trimmed() == QLatin1String("S"));
    const GanchosContaInternamento& g = Ganchos_ContaInternamento();
    if (layout == LayoutResumoInternacao::Procedimentos) {
        ArgumentosGuiaResumo a;
        a.codigocps = escolhas.selecao.codigocps;
        a.tratamentos = escolhas.selecao.tratamentos;
        // Without a company row the guide receives 0, and the field of an empty dataset is not
        // read.
        a.empresa = Dados->Empresas->isEmpty() ? 0 : Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
        a.flag = u::flagGuiaResumo(escolhas.opcoes.cobranca);
        QString cobrarH = QStringLiteral("N");
        BuscaParametro(QStringLiteral("ImprimeProcCobrarH"), cobrarH);
        // "T" replaces the flag derived from the filter, but a.filtro below still carries the
        // user's choice. The plan is queried only when the parameter is "S".
        if (cobrarH.trimmed() == QLatin1String("S") && u::colunaPlano(convenio_, "FROMCONVENIO").toInt() == 3)
            a.flag = QStringLiteral("T");
        a.filtro = escolhas.opcoes.cobranca;
        a.tiposExcluidos = escolhas.selecao.tiposExcluidos;
        a.janela = escolhas.selecao.janela;
        a.condensa = escolhas.opcoes.condensa == CondensaConta::Sim;
        a.profissional = escolhas.opcoes.nomeMedico;
        gravaMenuTISS();
        if (g.GuiaResumoInternacao)
            g.GuiaResumoInternacao(a);
        // This layout is the whole entry: "&6" does not go on to the other expenses.
        return false;
    }
    if (escolhas.opcoes.condensa == CondensaConta::Sim) {
        condensacaoAutomatica(escolhas);
        // condensacaoAutomatica() may just have set the combo to Nao; the earlier copy would still
        // ask for a condensed guide.
        escolhas = Escolhas();
    }
    gravaMenuTISS();
    if (g.ResumoInternacao)
        g.ResumoInternacao(layout, escolhas);
    SalvarArquivo.clear();
    return true;
}

void TFormConta::ResumoVersoClick()
{
    gravaMenuTISS();
    if (Ganchos_ContaInternamento().ResumoInternacaoVerso)
        Ganchos_ContaInternamento().ResumoInternacaoVerso(Escolhas());
}

// Checks the selection for itself because it is reached both from its own menu entry and after the
// summary.
bool TFormConta::OutrasDespesasClick()
{
    namespace u = WS_UNIDADE;
    const EscolhasContaInternacao escolhas = Escolhas();
    if (escolhas.selecao.periodos.isEmpty()) {
        ui::Dialogs::error(u::semTratamento());
        return false;
    }
    const LayoutOutrasDespesas layout =
        LayoutOutrasDespesasPorVersao(u::colunaPlano(convenio_, "VERSAO_SCHEMA").toString().trimmed());
    int ultimoPlano = 0;
    if (Tratamentos->active() && !Tratamentos->isEmpty()) {
        const db::Bookmark aqui = Tratamentos->bookmark();
        Tratamentos->disableControls();
        Tratamentos->last();
        // The last period of the list supplies the plan, whether or not it is ticked. For plan 12
        // the parameter is looked up under "CONVENIO12"; with an empty list the number stays 0.
        ultimoPlano = Tratamentos->field(QStringLiteral("CONVENIO")).asInteger();
        // Unlike the individual fee guide, this one puts the cursor back, so the user's row does
        // not change.
        Tratamentos->gotoBookmark(aqui);
        Tratamentos->enableControls();
    }
    const bool retiraPacote =
        BuscaParametroSistema(QStringLiteral("CONVENIO") + QString::number(ultimoPlano), QStringLiteral("RetiraPacoteOutraDespInt"))
            .trimmed() == QLatin1String("S");
    gravaMenuTISS();
    if (Ganchos_ContaInternamento().OutrasDespesas)
        Ganchos_ContaInternamento().OutrasDespesas(layout, escolhas, retiraPacote);
    SalvarArquivo.clear();
    return true;
}

void TFormConta::HonorarioIndividualClick()
{
    const EscolhasContaInternacao escolhas = Escolhas();
    if (escolhas.selecao.tratamentos.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Primeiro deve selecionar um tratamento"));
        return;
    }
    // Proposes the professional of the item under the cursor, or leaves the box blank when there
    // is none.
    const QString proposto = Dados->Inter3->active() && !Dados->Inter3->isEmpty()
                                 ? Dados->Inter3->field(QStringLiteral("A_MEDICOS")).asString()
                                 : QString();
    const QString resposta = ui::Dialogs::inputBox(QStringLiteral("Médico"), QStringLiteral("Código"), proposto).trimmed();
    bool numero = false;
    // The flag separates a typed 0 from a failed conversion: a blank answer, "12a" or a number too
    // large for int all end in the error message.
    const int medico = resposta.toInt(&numero);
    if (!numero) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(resposta));
        return;
    }
    PedidoHonorarioIndividual p;
    p.codigocps = escolhas.selecao.codigocps;
    p.tratamentos = escolhas.selecao.tratamentos;
    p.medico = medico;
    // The parameter is looked up under the account's own plan from CPS1, whereas the
    // other-expenses guide uses the plan of the last period.
    const QString plano = Dados->CPS1->field(QStringLiteral("CONVENIO")).asString();
    const CobrancaConta c = escolhas.opcoes.cobranca;
    if (BuscaParametroSistema(QStringLiteral("CONVENIO") + plano, QStringLiteral("HonorarioIndCampoCobrar")).trimmed() ==
            QLatin1String("S") &&
        c != CobrancaConta::SH && c != CobrancaConta::Todos)
        p.cobrar = c;
    // The guide type is that of the list's last period, where the ticks left the cursor.
    if (Tratamentos->active() && !Tratamentos->isEmpty()) {
        Tratamentos->last();
        p.tratamentoAtual = Tratamentos->field(QStringLiteral("TRATAMENTO")).asInteger();
        p.convenioAtual = Tratamentos->field(QStringLiteral("CONVENIO")).asInteger();
    }
    // Puts the shared plan dataset on the same plan as the request before the hook runs, and saves
    // the search when it already stands there.
    if (Dados->Convenio->active() && Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger() != p.convenioAtual)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), p.convenioAtual);
    p.direto = CheckBox1->isChecked();
    gravaMenuTISS();
    if (Ganchos_ContaInternamento().HonorarioIndividual)
        Ganchos_ContaInternamento().HonorarioIndividual(p);
}

void TFormConta::ResumoOutrasDespesasClick()
{
    // The other expenses run only on true. A missing selection, already reported by the summary,
    // therefore does not bring up the same message twice.
    if (ResumoInternacaoClick())
        OutrasDespesasClick();
}
