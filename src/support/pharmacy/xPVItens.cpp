// The product lines: entry, the product check against the catalogue, the stock room and the
// health plan, the quantity and maximum-balance checks, the saving checks and sorting.
#include <QDateTime>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xConsultaMatMed.h"
#include "support/pharmacy/xConsultaMatMedCC.h"
#include "support/pharmacy/xGenerico.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xLinhaDoPedido.h"
#include "support/pharmacy/xPVChecaProduto.h"

namespace {

// Decodes a literal as UTF-8, so accented Portuguese text shows correctly; a QLatin1String or
// fromLatin1 would garble it.
QString SI(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The sort of the item grid: a column's expression from this list only.
struct OrdemColuna {
    // Compared with the grid column's fieldName after that is upper-cased, so entries here must be
    // written in upper case.
    const char* campo;
    // Qualified with the aliases I, P and M from the SELECT in CriaItens; renaming an alias there
    // means changing it here too.
    const char* expressao;
};
constexpr OrdemColuna kOrdemItens[] = {
    {"A_NOME", "P.A_NOME"},         {"NOME", "M.NOME"},           {"SALDO", "P.SALDO"},
    {"SEQUENCIA", "I.SEQUENCIA"},   {"CODIGO", "I.CODIGO"},       {"QUANTIDADE", "I.QUANTIDADE"},
    {"CONTROLADO", "P.CONTROLADO"}, {"ANTIBIOTICO", "P.ANTIBIOTICO"}, {"ALTAVIGILANCIA", "P.ALTAVIGILANCIA"},
    {"CONSIGNADO", "P.CONSIGNADO"},
};
// Zero-based index of the ORDER BY among the five lines CriaItens gives to PV2. Adding or removing
// a line before it must move this number, or sorting would overwrite another clause.
constexpr int kLinhaOrdemItens = 4;

}  // namespace

// Builds the item dataset and ties its events to the checks below. xPV1 must already exist,
// because the lines hang on it as their master. Nothing is opened here.
void TCad_PV::CriaItens()
{
    auto* banco = Dados->conexoes().Almoxa;
    auto* trans = Dados->conexoes().TransAlmoxa;
    PV2 = new db::DataSet(banco, trans, this);
    PV2->setObjectName(QStringLiteral("PV2"));
    // One list entry per SQL line, since OrdenaItens later replaces the ORDER BY by its index. The
    // LEFT JOINs keep a line in the grid even when its product or unit has no match.
    PV2->sql().setLines(
        {QStringLiteral("SELECT I.*, P.A_NOME, P.CODIGOMM, P.PODEPACIENTE, P.SALDO, P.TIPO, P.CONTROLADO, P.ANTIBIOTICO,"),
         QStringLiteral("P.ALTAVIGILANCIA, P.CONSIGNADO, M.NOME FROM PV2 I"),
         QStringLiteral("LEFT JOIN PRODUTOS P ON (P.NUMERO = I.CODIGO) LEFT JOIN MEDIDAS M ON (M.UNIDADE = "
                        "P.COD_EMBALAGEM)"),
         QStringLiteral("WHERE I.NUMERO = :NUMERO"), QStringLiteral("ORDER BY I.SEQUENCIA")});
    // Writes go to table PV2 by SEQUENCIA; the columns joined from PRODUTOS and MEDIDAS are there
    // for display and for the checks.
    PV2->setUpdateTable(QStringLiteral("PV2"), QStringLiteral("SEQUENCIA"));
    PV2->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_PV2"));
    xPV2 = new db::DataSource(PV2, this);
    // The :NUMERO of the WHERE clause follows the current request of xPV1.
    PV2->setMasterSource(xPV1);

    db::DataSet& i = *PV2;
    i.addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    i.addField(QStringLiteral("NUMERO"), db::FieldType::Integer).required = true;
    db::Field& codigo = i.addField(QStringLiteral("CODIGO"), db::FieldType::Integer);
    codigo.displayLabel = QStringLiteral("Cod. Prod.");
    // Typing a code, choosing one from a lookup and adding a kit's contents all set this field, so
    // the product check sits here and not in the callers.
    codigo.onValidate = [this](db::Field& f) { ValidaProduto(f); };
    db::Field& quantidade = i.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
    quantidade.displayLabel = QStringLiteral("Quantidade");
    quantidade.onValidate = [this](db::Field& f) { ValidaQuantidade(f); };
    i.addField(QStringLiteral("A_NOME"), db::FieldType::String, 350).displayLabel = SI("Descrição do Produto");
    i.addField(QStringLiteral("NOME"), db::FieldType::String, 40).displayLabel = QStringLiteral("Unidade");
    i.addField(QStringLiteral("SALDO"), db::FieldType::Float).displayLabel = QStringLiteral("Saldo");
    for (const char* c : {"CONTROLADO", "ANTIBIOTICO", "ALTAVIGILANCIA", "CONSIGNADO", "PODEPACIENTE"})
        i.addField(QString::fromLatin1(c), db::FieldType::String, 1);
    // The three calculated balances are written by ChecaQuantSaldoMax while CalculaSaldos runs,
    // and at no other time.
    i.addField(QStringLiteral("SaldoProdStok"), db::FieldType::Float, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Saldo Atual");
    i.addField(QStringLiteral("SaldoMax"), db::FieldType::Float, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Saldo Max.");
    i.addField(QStringLiteral("SaldoLiberado"), db::FieldType::Float, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Qtde. Permitido");
    i.onCalcFields = [this](db::DataSet& ds) { CalculaSaldos(ds); };
    i.beforeInsert = [this](db::DataSet&) { GuardaNovaLinha(true); };
    i.onNewRecord = [this](db::DataSet& ds) { CarimbaLinha(ds, true); };
    i.beforeEdit = [this](db::DataSet&) { GuardaEdicao(); };
    i.afterEdit = [this](db::DataSet& ds) { CarimbaLinha(ds, false); };
    // Deleting has to pass the request's edit guard first and then the guard on dispensed lines,
    // which saving an item also goes through.
    i.beforeDelete = [this](db::DataSet&) {
        GuardaEdicao();
        GuardaDispensadoGravado();
    };
    i.beforePost = [this](db::DataSet&) { AntesDeGravarItem(); };
    i.afterPost = [this](db::DataSet& ds) { DepoisDeGravarLinha(ds, "SEQUENCIA"); };
    // A deletion is committed at once on the shared stock transaction, so it does not wait for a
    // later save.
    i.afterDelete = [](db::DataSet&) { Dados->conexoes().TransAlmoxa->commitWork(); };
}

// ---------------------------------------------------------------- new lines and stamps

void TCad_PV::GuardaNovaLinha(bool item)
{
    if (!PV1->active() || PV1->isEmpty() || PV1->state() == db::State::Insert)
        throw db::Abort();
    GuardaEdicao();
    if (item && PV1->field(QStringLiteral("ASS_GERENTE")).asInteger() > 0)
        ui::Dialogs::refuse(ui::Warning,
                            SI("Pedido já Autorizado, não é permitido Alterar. Se necessário realizar outro pedido"));
    // Both conditions are needed: a request marked S still takes new lines at this point when
    // NaoModificaPedImpresso is not S. The trim keeps padding in the column from defeating the
    // comparison.
    if (PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S") &&
        NaoModificaPedImpresso == QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning, SI("Pedido já Impresso. Se necessário realizar outro pedido"));
}

// Stamps who, when, from which machine and with which version. A new line fills the first set of
// columns and an edit fills the second, so editing leaves the creation stamp intact. Item and kit
// lines share this, so both tables need the same stamp columns.
void TCad_PV::CarimbaLinha(db::DataSet& ds, bool nova)
{
    const auto carimbo = [&ds](const char* usuario, const char* data, const char* ip, const char* versao) {
        ds.field(QString::fromLatin1(usuario)).setValue(Dados->UsuarioLogado());
        ds.field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
        // The machine address is cut to 16 characters and the version to 20, so longer text is
        // shortened before it reaches the row.
        ds.field(QString::fromLatin1(ip)).setValue(IPMaquina.left(16));
        ds.field(QString::fromLatin1(versao)).setValue(VersaoSistema.left(20));
    };
    if (nova) {
        ds.field(QStringLiteral("NUMERO")).setValue(NumeroAtual());
        // A new line starts with quantity 1. That is also the quantity ValidaProduto checks the
        // balances with until another one is entered.
        ds.field(QStringLiteral("QUANTIDADE")).setValue(1);
        carimbo("USER1", "DATAUSER1", "IP", "VERSAO");
    } else {
        carimbo("USER2", "DATAUSER2", "IP1", "VERSAO1");
    }
}

// The tab is switched before the append so that the new row is visible. If a guard aborts the
// append, the focus is not moved.
void TCad_PV::IncluirItemClick()
{
    PageControl2->setCurrentWidget(TabItens);
    PV2->append();
    GradeItens->setFocus();
}

// ---------------------------------------------------------------- the product check

farmacia::DestinoDaLinha TCad_PV::DestinoDaLinha() const
{
    farmacia::DestinoDaLinha d;
    d.estoque = PV2->database();
    d.transEstoque = PV2->transaction();
    d.principal = Dados->conexoes().Fatura;
    d.transPrincipal = Dados->conexoes().TransFatura;
    d.numeroEstoque = PV1->field(QStringLiteral("ESTOQUE")).asInteger();
    d.transferencia = Transferencia();
    d.comAtendimento = ComAtendimento();
    d.tipoAtendimento = TipoAtendimento();
    // Without an attendance there is no plan to apply, and 0 stands for that. comAtendimento has
    // to be filled before this line reads it.
    d.convenio = d.comAtendimento ? ConvenioDasRestricoes() : 0;
    return d;
}

// Runs when a product code is set. The catalogue check comes first and supplies the name and unit;
// the maximum balance and the negative balance are then checked with the quantity already in the
// row. An empty code passes here, and AntesDeGravarItem deals with it on saving.
void TCad_PV::ValidaProduto(db::Field& campo)
{
    if (!ChecaProduto || campo.isNull())
        return;
    db::DataSet& i = *PV2;
    const int produto = campo.asInteger();
    const farmacia::ProdutoAceito aceito = farmacia::ChecaProdutoDaLinha(DestinoDaLinha(), produto);
    // Name and unit are set by hand because the join fills them only when the query is read, not
    // while a row is being typed.
    i.field(QStringLiteral("A_NOME")).setValue(aceito.nome);
    i.field(QStringLiteral("NOME")).setValue(aceito.unidade);
    const double quantidade = i.field(QStringLiteral("QUANTIDADE")).asFloat();
    // The maximum balance belongs to the receiving cost centre, so it matters for transfers only,
    // and only when cc19 is S.
    if (Transferencia() && cc19 == QLatin1String("S") && quantidade > 0)
        ChecaQuantSaldoMax(PV1->field(QStringLiteral("CCUSTO")).asInteger(), produto, true, quantidade);
    SaldoNegativo(produto, aceito.nome, quantidade);
}

// Picks the health plan for the product checks. The treatment's plan wins when it is not 0 and
// differs: attendance 5 with treatment 7 gives 7, attendance 5 with treatment 0 gives 5.
int TCad_PV::ConvenioDasRestricoes() const
{
    int convenio = Atendimento->active() && !Atendimento->isEmpty()
                       ? Atendimento->field(QStringLiteral("CONVENIO")).asInteger()
                       : 0;
    // The treatment period's plan, when it has another one than the attendance.
    int doTratamento = 0;
    const int tratamento = PV1->field(QStringLiteral("TRATAMENTO")).asInteger();
    if (Tratamentos->active() && !Tratamentos->isEmpty()) {
        if (tratamento != 0) {
            // The request names its own treatment, which need not be the current row of
            // Tratamentos, so the plan is looked up by key. An empty result converts to 0 and
            // leaves the attendance's plan in force.
            const QVariant c = Tratamentos->lookup(QStringLiteral("TRATAMENTO"), tratamento, QStringLiteral("CONVENIO"));
            doTratamento = c.toInt();
        } else {
            doTratamento = Tratamentos->field(QStringLiteral("CONVENIO")).asInteger();
        }
    }
    if (doTratamento != 0 && doTratamento != convenio)
        convenio = doTratamento;
    return convenio;
}

// Checks the quantity against the balance in the request's stock room. Any setting other than S or
// A leaves before the balance is read; which of the two applies is passed on to
// RecusaSaldoNegativo.
void TCad_PV::SaldoNegativo(int produto, const QString& nome, double quantidade)
{
    if (xSaldoNegPed != QLatin1String("S") && xSaldoNegPed != QLatin1String("A"))
        return;
    const double saldo = Dados->produtodados(produto, PV1->field(QStringLiteral("ESTOQUE")).asInteger(),
                                             QStringLiteral("SALDO"));
    if (farmacia::RecusaSaldoNegativo(xSaldoNegPed, produto, nome, saldo, quantidade)) {
        // ValidaProduto has already written the name, so it is cleared before the Abort; otherwise
        // the row would go on showing the refused product.
        PV2->field(QStringLiteral("A_NOME")).clear();
        throw db::Abort();
    }
}

// ---------------------------------------------------------------- quantity and maximum balance

void TCad_PV::ValidaQuantidade(db::Field& campo)
{
    const double quantidade = campo.asFloat();
    if (quantidade < 0.001)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Valores validos > 0"));
    const int produto = PV2->field(QStringLiteral("CODIGO")).asInteger();
    if (produto == 0)
        return;
    farmacia::ChecaQuantidadeMaxima(DestinoDaLinha(), produto, quantidade);
    if (Transferencia() && cc19 == QLatin1String("S") && quantidade > 0)
        ChecaQuantSaldoMax(PV1->field(QStringLiteral("CCUSTO")).asInteger(), produto, true, quantidade);
    if (ChecaProduto)
        SaldoNegativo(produto, PV2->field(QStringLiteral("A_NOME")).asString().trimmed(), quantidade);
}

// Compares a quantity with the room left under the cost centre's maximum balance. With maximum 100
// and balance 80 the room is 20: 15 comes back unchanged, while 30 is refused with a message if
// avisa is true and comes back as 20 if it is false. Without a stock row, or without a maximum
// above 0, the quantity comes back as it was.
double TCad_PV::ChecaQuantSaldoMax(int ccusto, int produto, bool avisa, double quantidade)
{
    db::DataSet& i = *PV2;
    // The grid's three values are written only while the row's calculated fields are made.
    const bool calcula = calculando_;
    // Zeroed first, because the early returns below would otherwise leave the row's balances
    // unset.
    if (calcula) {
        i.field(QStringLiteral("SaldoProdStok")).setValue(0);
        i.field(QStringLiteral("SaldoMax")).setValue(0);
        i.field(QStringLiteral("SaldoLiberado")).setValue(0);
    }
    db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    q.setSql(QStringLiteral("SELECT S.STOK, SUM(S.SALDO), CAST(SUM(S.MAXSALDO) AS DOUBLE PRECISION) FROM PRODSTOK S"
                            " INNER JOIN ESTOQUE E ON (E.ESTOQUE = S.STOK)"
                            " WHERE E.CCUSTO = :C AND S.PRODUTO = :P GROUP BY S.STOK ORDER BY S.STOK"));
    q.param(QStringLiteral("C")).setValue(ccusto);
    q.param(QStringLiteral("P")).setValue(produto);
    q.execute();
    // One row comes back per stock room of the cost centre, and the first, with the lowest STOK,
    // is the one used.
    if (!q.next())
        return quantidade;
    const double saldo = q.value(1).toDouble();
    const double maximo = q.value(2).toDouble();
    q.close();
    // Written as a negation so that a value that is not a number also counts as no maximum.
    if (!(maximo > 0))
        return quantidade;
    const double permitido = maximo - saldo;
    if (calcula) {
        i.field(QStringLiteral("SaldoProdStok")).setValue(saldo);
        i.field(QStringLiteral("SaldoMax")).setValue(maximo);
        i.field(QStringLiteral("SaldoLiberado")).setValue(permitido);
    }
    if (permitido < 0 || quantidade <= 0 || quantidade <= permitido)
        return quantidade;
    if (avisa)
        ui::Dialogs::refuse(ui::Warning, SI("Quantidade Solicitada está maior que a permitida.\rSolicitado: ") +
                                             QString::number(quantidade) + SI(" Permitida: ") +
                                             QString::number(permitido));
    return permitido;
}

// Fills the balance columns of a grid row, for transfers with cc19 set to S. It reuses
// ChecaQuantSaldoMax with avisa false, so drawing the grid never opens a message, and it ignores
// the returned quantity.
void TCad_PV::CalculaSaldos(db::DataSet& ds)
{
    if (!Transferencia() || cc19 != QLatin1String("S"))
        return;
    const int produto = ds.field(QStringLiteral("CODIGO")).asInteger();
    const double quantidade = ds.field(QStringLiteral("QUANTIDADE")).asFloat();
    if (produto == 0 || !(quantidade > 0))
        return;
    calculando_ = true;
    // Resets the flag on every way out, exceptions included. If it stayed true, a later check from
    // a validator would write to the calculated fields.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{calculando_};
    ChecaQuantSaldoMax(PV1->field(QStringLiteral("CCUSTO")).asInteger(), produto, false, quantidade);
}

// ---------------------------------------------------------------- saving

void TCad_PV::AntesDeGravarItem()
{
    if (PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning, SI("Não é possivel fazer edição com a solicitação travada."));
    if (BloqueiaMedicacaoTecEnfermagem == QLatin1String("S"))
        farmacia::ChecaMedicacaoTecEnfermagem(DestinoDaLinha(), PV1->field(QStringLiteral("A_CODIGO1")).asInteger(),
                                              PV2->field(QStringLiteral("CODIGO")).asInteger());
    // A row without a product is dropped, not reported: cancel takes it out of edit mode and the
    // Abort stops the post in progress.
    if (PV2->field(QStringLiteral("CODIGO")).isNull()) {
        PV2->cancel();
        throw db::Abort();
    }
    GuardaDispensadoGravado();
}

// Adds one item without the user, through the same events as typed entry. It returns false when a
// check aborts, so a caller adding many can go on with the next; other exceptions pass through.
bool TCad_PV::AdicionaItem(int produto, double quantidade)
{
    try {
        PV2->append();
        // The product goes before the quantity because ValidaQuantidade reads CODIGO and skips its
        // product checks while that is 0.
        PV2->field(QStringLiteral("CODIGO")).setValue(produto);
        PV2->field(QStringLiteral("QUANTIDADE")).setValue(quantidade);
        PV2->post();
        return true;
    } catch (const db::Abort&) {
        // The Abort may come before the row exists, from GuardaNovaLinha, or after
        // AntesDeGravarItem has already cancelled it, so the state is tested before cancelling.
        if (PV2->state() == db::State::Insert || PV2->state() == db::State::Edit)
            PV2->cancel();
        return false;
    }
}

// Saves the pending row when the grid is left, provided product and quantity are both filled in.
// An incomplete row stays in edit mode.
void TCad_PV::SaiDaGradeItens()
{
    db::DataSet& i = *PV2;
    if ((i.state() == db::State::Insert || i.state() == db::State::Edit) && !i.field(QStringLiteral("CODIGO")).isNull() &&
        !i.field(QStringLiteral("QUANTIDADE")).isNull())
        i.post();
}

// ---------------------------------------------------------------- lookups

void TCad_PV::ConsultaProduto(const QString& tecla, bool peloBotao)
{
    db::DataSet& i = *PV2;
    const int atual = i.active() ? i.field(QStringLiteral("CODIGO")).asInteger() : 0;
    int escolhido = 0;
    if (peloBotao && TipoF1Estoque == QLatin1String("CCUSTO")) {
        TConsultaMatMedCC* c = CriaConsultaMatMedCC(this);
        c->NumeroInicial = atual;
        if (c->ShowModal() == 1)
            escolhido = c->Numero();
    } else {
        TConsultaMatMed* c = CriaConsultaMatMed(this);
        c->TeclaInicial = tecla;
        c->CodigoMMInicial = atual;
        if (c->ShowModalParts() == 1)
            escolhido = c->CodigoMM();
    }
    // Leaving the search without a choice ends here, before LinhaParaEscolha, so the item row is
    // not touched.
    if (escolhido == 0)
        return;
    farmacia::LinhaParaEscolha(i);
    i.field(QStringLiteral("CODIGO")).setValue(escolhido);
}

void TCad_PV::CodigoPublicoClick()
{
    const int produto = farmacia::ProdutoDoCodigoPublico(*PV2);
    if (produto == 0)
        return;
    farmacia::LinhaParaEscolha(*PV2);
    PV2->field(QStringLiteral("CODIGO")).setValue(produto);
}

void TCad_PV::ListaGenericosClick()
{
    if (!PV2->active() || PV2->isEmpty())
        return;
    TGenerico::Mostra(PV2->field(QStringLiteral("CODIGO")).asInteger(), this);
}

// Sorts by the clicked column. A first click on SALDO sorts ascending, a second adds DESC, and
// another column starts ascending again. Since sorting reopens the query, it is ignored while a
// row is being edited.
void TCad_PV::OrdenaItens(int coluna)
{
    if (!PV2->active() || PV2->state() != db::State::Browse)
        return;
    if (coluna < 0 || coluna >= int(GradeItens->columns().size()))
        return;
    const QString campo = GradeItens->columns()[size_t(coluna)]->fieldName.toUpper();
    const char* expressao = nullptr;
    for (const OrdemColuna& o : kOrdemItens)
        if (campo == QLatin1String(o.campo))
            expressao = o.expressao;
    // Columns outside the list, such as the calculated balances, leave here, before the remembered
    // column and direction change.
    if (!expressao)
        return;
    descItens_ = coluna == colunaItens_ ? !descItens_ : false;
    colunaItens_ = coluna;
    PV2->sql().setLine(kLinhaOrdemItens, QStringLiteral("ORDER BY ") + QLatin1String(expressao) +
                                             (descItens_ ? QStringLiteral(" DESC") : QString()));
    PV2->reopen();
}
