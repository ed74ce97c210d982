/*
 * Builds and previews a stock ledger with one line per movement and a running balance. The
 * constructor lays out the bands and ties the work to their print callbacks; the movements are
 * read only when Prepara binds its arguments and opens the main dataset, so it has to run before
 * the preview. During a pass the group header names the product, detail lines add to shared sums
 * and show the balance, and the group footer prints those sums. The sums and the line counter are
 * cleared as a pass begins.
 */
#include "support/pharmacy/xRelRazao.h"

#include <QLocale>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormat.h"
#include "support/pharmacy/xSalasEstoque.h"

namespace {

using report::px;

// The exits that go to a registered customer or supplier rather than to a patient.
bool SaidaParaCadastro(const QString& tipomov)
{
    static const QStringList tipos{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("D"),
                                   QStringLiteral("P")};
    return tipos.contains(tipomov);
}

const QColor kAzulClaro(183, 219, 255);

}  // namespace

TRelRazao::TRelRazao() : dono_(std::make_unique<QObject>())
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 10};
    // A period without movements produces no pages.
    printIfEmpty = false;
    previewMinimizeButton = false;

    // Without Dados the connections stay null; the name lookups test for that and return blank
    // text.
    db::Database* estoque = Dados ? Dados->conexoes().Almoxa : nullptr;
    db::Transaction* transEstoque = Dados ? Dados->conexoes().TransAlmoxa : nullptr;
    db::Database* principal = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transPrincipal = Dados ? Dados->conexoes().TransFatura : nullptr;
    // The three datasets are children of dono_, which frees them, so they are never deleted by
    // hand. In the statement, INDICE is a document number whose meaning depends on TIPO, which is
    // why the joins to SAIDA1 and DEV1 test TIPO as well: an entry numbered 50 must not pick up
    // the customer or signature of exit 50.
    Produtos = new db::DataSet(estoque, transEstoque, dono_.get());
    Produtos->setObjectName(QStringLiteral("Produtos"));
    // The customer of an exit and who signed for an exit or a return come in the same
    // statement; a missing document leaves them empty.
    Produtos->sql().setLines(
        {QStringLiteral("SELECT PRODUTOS.NUMERO, PRODUTOS.A_NOME NOME_PROD, CARDEX.TIPOMOV, CARDEX.INDICE, CARDEX.DATA, "
                        "CARDEX.HORA, CARDEX.CCUSTO, CCUSTO.A_NOME, CARDEX.CPS, CARDEX.QUANTIDADE, CARDEX.USUARIO, "
                        "CARDEX.TIPO, CADASTRO.NOME AS CLIENTE, "
                        "CASE CARDEX.TIPO WHEN 'S' THEN SAIDA1.ASSINATURA1 WHEN 'D' THEN DEV1.ASSINATURA1 END AS ASSINATURA"),
         QStringLiteral("FROM CARDEX ( :PRODUTO, :DATA1, :DATA2, :ESTOQUE )"),
         QStringLiteral("INNER JOIN PRODUTOS ON (PRODUTOS.NUMERO=CARDEX.PRODUTO) "),
         QStringLiteral("LEFT JOIN CCUSTO ON (CCUSTO.CCUSTO=CARDEX.CCUSTO)"),
         QStringLiteral("LEFT JOIN SAIDA1 ON (CARDEX.TIPO = 'S' AND SAIDA1.CODSAIDA = CARDEX.INDICE)"),
         QStringLiteral("LEFT JOIN CADASTRO ON (CADASTRO.FORNECEDOR = SAIDA1.CLIFOR)"),
         QStringLiteral("LEFT JOIN DEV1 ON (CARDEX.TIPO = 'D' AND DEV1.NUMERO = CARDEX.INDICE)"),
         QStringLiteral("WHERE CARDEX.DATA IS NOT NULL"),
         QStringLiteral("ORDER BY PRODUTOS.A_NOME, CARDEX.DATA, CARDEX.HORA, CARDEX.TIPO, CARDEX.INDICE")});
    // Produtos drives the detail lines; the two datasets below are only queried for single names
    // while a line is being filled.
    setDataSet(Produtos);

    // Patients and users are read through the Fatura connection while the movements come from
    // Almoxa, so their names are fetched separately for each line instead of being joined above.
    pacientes_ = new db::DataSet(principal, transPrincipal, dono_.get());
    pacientes_->sql().setLines({QStringLiteral("select paciente.a_nome from cps1"),
                                QStringLiteral("inner join paciente on (cps1.codigopac=paciente.codigopac)"),
                                QStringLiteral("where codigocps = :cps")});
    usuarios_ = new db::DataSet(principal, transPrincipal, dono_.get());
    usuarios_->sql().setLines({QStringLiteral("SELECT A_NOME"), QStringLiteral("FROM USUARIOS"),
                               QStringLiteral("WHERE CODIGO=:CODIGO")});

    const qreal largura = page.contentWidth();
    // The heights add up to the band: company block to 26, title from 27 to 33, period from 33 to
    // 38. A taller label needs a taller band.
    auto* topo = addBand(report::BandType::Title, 38);
    const impresso::RotulosEmpresa empresa = impresso::criaRotulosEmpresa(*topo, QRectF(30, 0, largura - 30, 26), 11);
    auto* logo = topo->add<report::Picture>(QRectF(0, 0, 28, 22));
    if (Dados)
        impresso::preencheEmpresaELogo(*Dados, empresa, logo);
    QRLabelTitulo = impresso::rotuloArial(*topo, QRectF(0, 27, largura, 6), QStringLiteral("Razão de Produtos Estoque "),
                                          11, 1);
    QRLabelTitulo->alignment = Qt::AlignHCenter;
    QRLabelPeriodo = impresso::rotuloArial(*topo, QRectF(0, 33, largura, 5), QString(), 9);
    QRLabelPeriodo->alignment = Qt::AlignHCenter;

    // The group breaks when NOME_PROD changes. This relies on the statement sorting by
    // PRODUTOS.A_NOME first; another leading sort key would split a product into several groups.
    auto* grupo = addGroup(11, report::fieldValue(Produtos, QStringLiteral("NOME_PROD")));
    QRLabelProduto = impresso::rotuloArial(*grupo, QRectF(0, 0, largura, 5), QString(), 9, 1);
    // The caption is set at print time because it depends on the row the dataset stands on when
    // the group opens.
    grupo->beforePrint = [this](report::Band&, bool&) {
        QRLabelProduto->caption = Produtos->field(QStringLiteral("NUMERO")).asString() + QStringLiteral(" - ") +
                                  Produtos->field(QStringLiteral("NOME_PROD")).asString();
    };
    // Position and width of one column, used for both its heading and its detail label so that the
    // two stay aligned. direita marks the numeric columns, which are right-aligned.
    struct Coluna {
        const char* titulo;
        qreal x, largura;
        bool direita;
    };
    // Each x is the previous x plus its width, apart from a gap of 1 before "Saida por" (137 + 14
    // = 151, then 152). The last column ends at 174 + 20 = 194.
    static const Coluna colunas[] = {{"Tipo", 0, 7, false},         {"Número", 7, 12, false},
                                     {"Data", 19, 13, false},       {"HR", 32, 9, false},
                                     {"C. Custo", 41, 22, false},   {"Destino/Paciente", 63, 36, false},
                                     {"Entrada", 99, 13, true},     {"Saída", 112, 13, true},
                                     {"Devol.", 125, 12, true},     {"Saldo", 137, 14, true},
                                     {"Saida por", 152, 22, false}, {"Retirou", 174, 20, false}};
    for (const Coluna& c : colunas) {
        auto* l = impresso::rotuloArial(*grupo, QRectF(c.x, 6, c.largura, 4), QString::fromUtf8(c.titulo), 7, 1);
        if (c.direita)
            l->alignment = Qt::AlignRight;
    }

    auto* det = addBand(report::BandType::Detail, 4);
    // Addresses of the member pointers, so the loop can create each label and store it in its
    // member. The order and the count of 12 must match colunas, since both are read with the same
    // index.
    report::Label** alvo[] = {&Tipo,    &Numero, &Data,      &Hora,  &CCusto,   &Destino,
                              &Entrada, &Saida,  &Devolucao, &Saldo, &SaidaPor, &Retirou};
    for (size_t i = 0; i < std::size(colunas); ++i) {
        *alvo[i] = impresso::rotuloArial(*det, QRectF(colunas[i].x, 0, colunas[i].largura, 4), QString(), 7);
        (*alvo[i])->name = QString::fromUtf8(colunas[i].titulo);
        if (colunas[i].direita)
            (*alvo[i])->alignment = Qt::AlignRight;
    }
    // Runs for each detail line. The first line is white, the second blue, and so on, with the
    // count carrying on across products. preencheLinha also adds to the sums, so it must be called
    // just once per line.
    det->beforePrint = [this, det](report::Band&, bool&) {
        det->color = linha_ % 2 == 0 ? QColor(Qt::white) : kAzulClaro;
        ++linha_;
        preencheLinha();
    };

    auto* rodapeGrupo = grupo->addFooter(6);
    impresso::rotuloArial(*rodapeGrupo, QRectF(63, 1, 36, 4), QStringLiteral("Totais:"), 7, 1);
    // The totals repeat the x and width of the Entrada, Saída, Devol. and Saldo columns as plain
    // numbers; moving a column in colunas means changing them here too.
    TotalEntrada = impresso::rotuloArial(*rodapeGrupo, QRectF(99, 1, 13, 4), QString(), 7, 1);
    TotalSaida = impresso::rotuloArial(*rodapeGrupo, QRectF(112, 1, 13, 4), QString(), 7, 1);
    TotalDevolucao = impresso::rotuloArial(*rodapeGrupo, QRectF(125, 1, 12, 4), QString(), 7, 1);
    TotalSaldo = impresso::rotuloArial(*rodapeGrupo, QRectF(137, 1, 14, 4), QString(), 7, 1);
    TotalEntrada->name = QStringLiteral("TotalEntrada");
    TotalSaida->name = QStringLiteral("TotalSaida");
    TotalDevolucao->name = QStringLiteral("TotalDevolucao");
    TotalSaldo->name = QStringLiteral("TotalSaldo");
    for (report::Label* l : {TotalEntrada, TotalSaida, TotalDevolucao, TotalSaldo})
        l->alignment = Qt::AlignRight;
    // The footer prints after the group's detail lines, when somas_ already includes them.
    rodapeGrupo->beforePrint = [this](report::Band&, bool&) {
        TotalEntrada->caption = numero(somas_.entrada, false);
        TotalSaida->caption = numero(somas_.saida, false);
        TotalDevolucao->caption = numero(somas_.devolucao, false);
        TotalSaldo->caption = numero(somas_.saldo, true);
        TotalSaldo->color = somas_.saldo < 0 ? QColor(Qt::red) : QColor(Qt::black);
    };
    // Every product after the first starts on a page of its own.
    rodapeGrupo->afterPrint = [grupo](report::Band&, bool printed) {
        // The flag is raised only once a footer has printed, so the first header stays on the
        // title's page and the next one opens a new page.
        if (printed)
            grupo->forceNewPage = true;
    };

    auto* rodape = addBand(report::BandType::PageFooter, 6);
    // The helper returns the x where the user's name can begin, to the right of the date, time and
    // page number.
    const qreal x = impresso::rodapeDataHoraPagina(*rodape, 0, 32);
    Usuario = impresso::rotuloArial(*rodape, QRectF(x, 1, 60, 4), QString(), 7);
    auto* id = impresso::rotuloArial(*rodape, QRectF(largura - 30, 1, 30, 4), QStringLiteral("RelRazao"), 7);
    id->alignment = Qt::AlignRight;

    beforePrint = [this](report::Report&, bool&) {
        // Each pass starts the sums again: the ledger is the period's movement only.
        somas_ = {};
        linha_ = 0;
        // The previous pass left this flag set; without the reset the first product of a new pass
        // would be pushed off the title's page.
        if (report::Band* g = band(report::BandType::GroupHeader))
            g->forceNewPage = false;
        // The name is read only while the Vendedor dataset is open; otherwise the label is blank.
        Usuario->caption = Dados && Dados->Vendedor && Dados->Vendedor->active()
                               ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                               : QString();
    };
}

TRelRazao::~TRelRazao() = default;

// Loads the movements for one product, stock and period, and fills the headings to match. It
// closes the dataset before binding, so it can be called again with other values.
void TRelRazao::Prepara(int produto, int estoque, const QDate& inicio, const QDate& fim)
{
    // Cleared first so that a stock not found in the list does not inherit the decimals of an
    // earlier call; numero then uses its one-decimal mask.
    casaDecimal_.clear();
    if (Produtos->database()) {
        const QList<SalaEstoque> salas = LeSalasEstoque(*Produtos->database(), Produtos->transaction());
        if (const SalaEstoque* s = SalaDeNumero(salas, estoque))
            casaDecimal_ = s->casaDecimal;
    }
    Produtos->close();
    Produtos->param(QStringLiteral("PRODUTO")).setValue(produto);
    Produtos->param(QStringLiteral("DATA1")).setValue(inicio);
    Produtos->param(QStringLiteral("DATA2")).setValue(fim);
    Produtos->param(QStringLiteral("ESTOQUE")).setValue(estoque);
    Produtos->open();
    QRLabelTitulo->caption = QStringLiteral("Razão de Produtos Estoque ") + QString::number(estoque);
    QRLabelPeriodo->caption = QStringLiteral("Data: de %1 até %2")
                                  .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));
}

// Picks the mask from the stock's decimal setting: empty, "0" and "1" share the one-decimal mask,
// while "2" and "3" have their own. saldo matters only for other settings, where a balance gets
// three fixed decimals.
QString TRelRazao::numero(double valor, bool saldo) const
{
    const QString c = casaDecimal_.trimmed();
    QString mascara;
    if (c.isEmpty() || c == QLatin1String("0") || c == QLatin1String("1"))
        mascara = QStringLiteral("#,##0.#");
    else if (c == QLatin1String("2"))
        mascara = QStringLiteral("#,##0.##");
    else if (c == QLatin1String("3"))
        mascara = QStringLiteral("#,##0.###");
    else if (saldo)
        mascara = QStringLiteral("#,##0.000");
    return report::formatValue(valor, mascara);
}

// Runs one query per call and closes it again, leaving the dataset ready for the next code. It
// serves both the issuer and the signer of a line, so one line may call it twice. A null or
// unknown code gives blank text.
QString TRelRazao::nomeUsuario(const QVariant& codigo)
{
    if (codigo.isNull() || !usuarios_->database())
        return {};
    usuarios_->close();
    usuarios_->param(QStringLiteral("CODIGO")).setValue(codigo);
    usuarios_->open();
    const QString nome = usuarios_->isEmpty() ? QString() : usuarios_->field(QStringLiteral("A_NOME")).asString();
    usuarios_->close();
    return nome;
}

// Works like nomeUsuario, but goes from the CPS number through cps1 to the patient. Movements with
// no CPS skip the query and leave the destination blank.
QString TRelRazao::nomePaciente(const QVariant& cps)
{
    if (cps.isNull() || !pacientes_->database())
        return {};
    pacientes_->close();
    pacientes_->param(QStringLiteral("cps")).setValue(cps);
    pacientes_->open();
    const QString nome = pacientes_->isEmpty() ? QString() : pacientes_->field(QStringLiteral("A_NOME")).asString();
    pacientes_->close();
    return nome;
}

// Fills the detail labels from the current row of Produtos. The sums are updated before any
// caption is set, so the Saldo shown already includes this movement.
void TRelRazao::preencheLinha()
{
    db::DataSet& p = *Produtos;
    const QString tipo = p.field(QStringLiteral("TIPO")).asString();
    const QString tipomov = p.field(QStringLiteral("TIPOMOV")).asString();
    const double quantidade = p.field(QStringLiteral("QUANTIDADE")).asFloat();
    double entrada = 0, saida = 0, devolucao = 0;
    if (tipo == QLatin1String("E"))
        entrada = quantidade;
    else if (tipo == QLatin1String("S"))
        saida = quantidade;
    else if (tipo == QLatin1String("D"))
        devolucao = quantidade;
    somas_.entrada += entrada;
    somas_.saida += saida;
    somas_.devolucao += devolucao;
    // Only an exit lowers the balance; a return raises it like an entry. An entry of 10, an exit
    // of 4 and a return of 1 leave 7.
    somas_.saldo += tipo == QLatin1String("S") ? -quantidade : quantidade;

    Tipo->caption = tipomov;
    Numero->caption = p.field(QStringLiteral("INDICE")).asString();
    Data->caption = p.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yy"));
    Hora->caption = p.field(QStringLiteral("HORA")).value().toTime().toString(QStringLiteral("hh:mm"));
    CCusto->caption = p.field(QStringLiteral("A_NOME")).asString();
    // Exits of the types listed in SaidaParaCadastro show the customer already joined in the row.
    // Everything else, returns included, looks up the patient by CPS.
    Destino->caption = tipo == QLatin1String("S") && SaidaParaCadastro(tipomov)
                           ? p.field(QStringLiteral("CLIENTE")).asString()
                           : nomePaciente(p.field(QStringLiteral("CPS")).value());
    // The choice goes by TIPO and not by the amount, so a movement of quantity 0 still shows its
    // figure in its own column while the other two stay blank.
    Entrada->caption = tipo == QLatin1String("E") ? numero(entrada, false) : QString();
    Saida->caption = tipo == QLatin1String("S") ? numero(saida, false) : QString();
    Devolucao->caption = tipo == QLatin1String("D") ? numero(devolucao, false) : QString();
    Saldo->caption = numero(somas_.saldo, true);
    Saldo->color = somas_.saldo < 0 ? QColor(Qt::red) : QColor(Qt::black);
    SaidaPor->caption = nomeUsuario(p.field(QStringLiteral("USUARIO")).value());
    // Only exits and returns have a signature in the statement; for an entry the column is left
    // blank without a lookup.
    const bool documento = tipo == QLatin1String("S") || tipo == QLatin1String("D");
    Retirou->caption = documento ? nomeUsuario(p.field(QStringLiteral("ASSINATURA")).value()) : QString();
}

// Opens the preview only when the period has movements. Produtos stays open until preview returns,
// because the band callbacks read its rows; the report and its datasets then go out of scope here.
void ImprimeRazao(QWidget*, const PedidoRazao& pedido)
{
    TRelRazao razao;
    razao.Prepara(pedido.produto, pedido.estoque, pedido.inicio, pedido.fim);
    if (!razao.Produtos->isEmpty())
        razao.preview();
    razao.Produtos->close();
}
