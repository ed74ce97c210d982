/*
 * Shows one stock request in a modal dialog and lets the quantity and authorized quantity of its
 * product lines be edited. Revisa moves the three datasets onto the caller's transaction, loads
 * the request through Carrega, runs the dialog and posts a row still being edited. It neither
 * commits nor closes: the caller decides the transaction's fate and calls Fecha, which puts the
 * datasets back on the shared TransAlmoxa. A posted product line passes through Carimba first, so
 * the change and its stamp go out in the same UPDATE. The request number kept by Carrega also
 * serves the print button.
 */
#include "support/pharmacy/xMostraPedido.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "support/pharmacy/xPV1.h"

namespace {
namespace WS_UNIDADE {

QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Turns the request type code into its caption. The comparison is exact, so the caller trims the
// field first: "1 " would not match "1". A code without a caption here, such as "3" or an empty
// one, comes back as it is and still shows in the header.
QString NomeTipo(const QString& tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("1-Solicitado");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("2-Cancelado");
    if (tipo == QLatin1String("4"))
        return S("4-Transferência");
    return tipo;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the datasets without opening them; they wait for the number that Carrega sets.
// AutorizaSolicitacao, when wanted, has to come before Revisa, because Revisa returns after the
// dialog has closed.
TMostraPedido::TMostraPedido(QWidget* parent) : QDialog(parent)
{
    namespace x = WS_UNIDADE;
    setObjectName(QStringLiteral("MostraPedido"));
    setWindowTitle(QStringLiteral("Dados do Pedido"));
    resize(900, 600);
    db::Database* estoque = Dados->conexoes().Almoxa;
    PV1 = new db::DataSet(estoque, Dados->conexoes().TransAlmoxa, this);
    // The LEFT JOIN keeps the request readable when its CCUSTO has no row in the cost centre
    // table; the name is then null and the code still appears.
    PV1->sql().setLines({QStringLiteral("SELECT PV1.*, C.A_NOME AS NOMECCUSTO FROM PV1"),
                         QStringLiteral("LEFT JOIN CCUSTO C ON (C.CCUSTO = PV1.CCUSTO)"),
                         QStringLiteral("WHERE PV1.NUMERO = :NUMERO")});
    PV2 = new db::DataSet(estoque, Dados->conexoes().TransAlmoxa, this);
    PV2->setObjectName(QStringLiteral("PV2"));
    // SALDOSALA is a scalar subquery, so FIRST 1 is needed to hold it to a single row should
    // PRODSTOK have several for the product and room. With no such row the balance is null and the
    // line still appears. The INNER JOIN, by contrast, drops a line whose CODIGO is missing from
    // PRODUTOS.
    PV2->sql().setLines(
        {QStringLiteral("SELECT PV2.NUMERO, PRODUTOS.A_NOME, PRODUTOS.CODIGOMM, PRODUTOS.PODEPACIENTE, PV2.SEQUENCIA, "
                        "PV2.CODIGO, PV2.QUANTIDADE, PV2.FATOR, PRODUTOS.TIPO, PV2.AUTORIZADO, PV2.USER2, PV2.DATAUSER2, "
                        "PV2.IP1, PV2.VERSAO1, (SELECT FIRST 1 S.SALDO FROM PRODSTOK S WHERE S.PRODUTO = PV2.CODIGO AND "
                        "S.STOK = :ESTOQUE) AS SALDOSALA"),
         QStringLiteral("FROM PV2 INNER JOIN PRODUTOS ON (PRODUTOS.NUMERO = PV2.CODIGO)"),
         QStringLiteral("WHERE PV2.NUMERO = :NUMERO"), QStringLiteral("ORDER BY PV2.SEQUENCIA")});
    // Only the reviewed columns and their stamps are written.
    PV2->modifySql().setLines(
        {QStringLiteral("UPDATE PV2 SET QUANTIDADE = :QUANTIDADE, AUTORIZADO = :AUTORIZADO, USER2 = :USER2, "
                        "DATAUSER2 = :DATAUSER2, IP1 = :IP1, VERSAO1 = :VERSAO1 WHERE SEQUENCIA = :OLD_SEQUENCIA")});
    PV2->setUpdateTable(QStringLiteral("PV2"), QStringLiteral("SEQUENCIA"));
    PV2->addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    PV2->addField(QStringLiteral("CODIGO"), db::FieldType::Integer).displayLabel = QStringLiteral("Codigo");
    PV2->addField(QStringLiteral("A_NOME"), db::FieldType::String, 100).displayLabel = x::S("Descrição do Produto");
    PV2->addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float).displayLabel = QStringLiteral("Quantidade");
    PV2->addField(QStringLiteral("AUTORIZADO"), db::FieldType::Float).displayLabel = QStringLiteral("Autorizado");
    PV2->addField(QStringLiteral("SALDOSALA"), db::FieldType::Float).displayLabel = QStringLiteral("Saldo");
    PV2->addField(QStringLiteral("PODEPACIENTE"), db::FieldType::String, 1).displayLabel =
        QStringLiteral("Pode p/ Paciente?");
    // No rule fills the averages: the columns stay empty.
    PV2->addField(QStringLiteral("Media"), db::FieldType::Float, 0, db::FieldKind::Calculated).displayLabel =
        x::S("Média");
    PV2->addField(QStringLiteral("MediaConsumo"), db::FieldType::Float, 0, db::FieldKind::Calculated).displayLabel =
        x::S("Média Cons.");
    // Hooked on the dataset rather than on a button, so that a post made by moving through the
    // grid is stamped just like the explicit ones in Revisa and ImprimirClick.
    PV2->beforePost = [this](db::DataSet&) { Carimba(); };
    xPV2 = new db::DataSource(PV2, this);

    PV3 = new db::DataSet(estoque, Dados->conexoes().TransAlmoxa, this);
    PV3->sql().setLines({QStringLiteral("SELECT PV3.KIT, PV3.NOMEKIT, PV3.QUANTIDADE FROM PV3"),
                         QStringLiteral("WHERE PV3.NUMERO = :NUMERO")});
    xPV3 = new db::DataSource(PV3, this);

    auto* l = new QVBoxLayout(this);
    GroupBoxProntuario = new QWidget(this);
    auto* lp = new QHBoxLayout(GroupBoxProntuario);
    lp->addWidget(new QLabel(x::S(" Prontuário "), GroupBoxProntuario));
    LabelPaciente = new QLabel(GroupBoxProntuario);
    lp->addWidget(LabelPaciente, 1);
    l->addWidget(GroupBoxProntuario);
    auto* lc = new QHBoxLayout;
    LabelCabecalho = new QLabel(this);
    LabelCabecalho->setObjectName(QStringLiteral("LabelCabecalho"));
    LabelTratamento = new QLabel(this);
    lc->addWidget(LabelCabecalho, 1);
    lc->addWidget(LabelTratamento);
    l->addLayout(lc);
    l->addWidget(new QLabel(x::S("Solicitação de Itens Individuais"), this));
    GradeItens = new ui::DBGrid(xPV2, this);
    // The order of this list matters: AutorizaSolicitacao addresses a column by its position.
    for (const char* c : {"CODIGO", "A_NOME", "QUANTIDADE", "AUTORIZADO", "SALDOSALA", "PODEPACIENTE", "MediaConsumo"}) {
        ui::GridColumn& col = GradeItens->addColumn(QString::fromLatin1(c));
        // The column is locked when its name differs from both editable names. For SALDOSALA both
        // comparisons are non-zero, giving true; for QUANTIDADE the first is zero, giving false,
        // so it stays open to typing.
        col.readOnly = qstrcmp(c, "QUANTIDADE") != 0 && qstrcmp(c, "AUTORIZADO") != 0;
    }
    PintaLinhaGrid(*GradeItens);
    l->addWidget(GradeItens, 2);
    l->addWidget(new QLabel(x::S("Solicitação de Itens por Kits"), this));
    GradeKits = new ui::DBGrid(xPV3, this);
    GradeKits->addColumn(QStringLiteral("KIT"), QStringLiteral("Codigo"));
    GradeKits->addColumn(QStringLiteral("NOMEKIT"), QStringLiteral("Nome do KIT"));
    GradeKits->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
    GradeKits->setGridReadOnly(true);
    PintaLinhaGrid(*GradeKits);
    l->addWidget(GradeKits, 1);
    auto* botoes = new QHBoxLayout;
    BotaoContinuar = new QPushButton(QStringLiteral("&Continuar Dispensando"), this);
    BotaoContinuar->setDefault(true);
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    const QString figura = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/print1.bmp");
    // The picture is optional: without the file the button keeps its caption alone.
    if (QFile::exists(figura))
        BotaoImprimir->setIcon(QIcon(figura));
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(BotaoContinuar);
    botoes->addWidget(BotaoImprimir);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    l->addLayout(botoes);
    // The codes passed to done() are what Revisa's caller tells the buttons apart by: 1 to go on
    // dispensing, 2 for "Fechar". Closing with Escape is a QDialog reject, whose code is 0, so a
    // caller should test for 1 rather than for "not 2".
    ui::connect(BotaoContinuar, &QPushButton::clicked, this, [this] { done(1); });
    ui::connect(BotaoFechar, &QPushButton::clicked, this, [this] { done(2); });
    ui::connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
}

TMostraPedido::~TMostraPedido() = default;

void TMostraPedido::AutorizaSolicitacao()
{
    autorizando_ = true;
    GroupBoxProntuario->setVisible(false);
    LabelTratamento->setVisible(false);
    BotaoContinuar->setVisible(false);
    // Counting from zero, CODIGO is 0, A_NOME 1, QUANTIDADE 2, AUTORIZADO 3, SALDOSALA 4 and
    // PODEPACIENTE 5. A column inserted before the sixth in the constructor would make this line
    // replace the wrong one.
    GradeItens->columns()[5]->fieldName = QStringLiteral("Media");
}

int TMostraPedido::Revisa(qint64 numero, db::Transaction& transacao)
{
    // Closed before the switch, so that no rows read under the earlier transaction remain and
    // Carrega can set new parameters and open again. From here on the reads and the edits belong
    // to the caller's transaction.
    for (db::DataSet* ds : {PV1, PV2, PV3}) {
        ds->close();
        ds->setTransaction(&transacao);
    }
    Carrega(numero);
    const int resultado = ui::Modal::exec(*this);
    // A value typed just before a button is pressed may still sit in the edit buffer. It is posted
    // whatever the result code, so leaving through "Fechar" does not discard it; undoing it takes
    // the caller's rollback.
    if (PV2->active() && PV2->state() != db::State::Browse)
        PV2->post();
    return resultado;
}

void TMostraPedido::Fecha()
{
    if (PV2->active() && PV2->state() != db::State::Browse)
        PV2->cancel();
    // The datasets would otherwise go on pointing at a transaction that belongs to the caller and
    // may end before this dialog does. Call this before that transaction object is destroyed.
    for (db::DataSet* ds : {PV1, PV2, PV3}) {
        ds->close();
        ds->setTransaction(Dados->conexoes().TransAlmoxa);
    }
}

void TMostraPedido::Carrega(qint64 numero)
{
    namespace x = WS_UNIDADE;
    // Kept for ImprimirClick, which has no other source for the number.
    numero_ = numero;
    // The balance shown is that of the workstation's own stock room.
    estoque_ = Dados->w_NumFarmacia;
    PV1->param(QStringLiteral("NUMERO")).setValue(numero);
    PV1->open();
    // The five texts go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a cost centre name containing "%3" would be taken for the date's marker.
    LabelCabecalho->setText(
        QStringLiteral("Setor: %1 - %2   Data: %3   Hora: %4   Tipo: %5")
            .arg(PV1->field(QStringLiteral("CCUSTO")).asString(), PV1->field(QStringLiteral("NOMECCUSTO")).asString().trimmed(),
                 PV1->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                 PV1->field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("HH:mm")),
                 x::NomeTipo(PV1->field(QStringLiteral("TIPOSOLPROD")).asString().trimmed())));
    const int codigoint = PV1->field(QStringLiteral("CODIGOINT")).asInteger();
    LabelPaciente->clear();
    // The patient's name lives in the Fatura database, out of reach of the PV1 query on Almoxa,
    // hence the separate lookup. A request with CODIGOINT 0 has no attendance to look up and
    // leaves the label blank, cleared just above of any earlier patient.
    if (codigoint != 0)
        LabelPaciente->setText(
            QString::number(codigoint) + QStringLiteral(" - ") +
            db::scalar(*Dados->conexoes().Fatura,
                       QStringLiteral("SELECT P.A_NOME FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                                      "WHERE C.CODIGOCPS = :C"),
                       {{QStringLiteral("C"), codigoint}}, Dados->conexoes().TransFatura)
                .toString()
                .trimmed());
    PV2->param(QStringLiteral("NUMERO")).setValue(numero);
    PV2->param(QStringLiteral("ESTOQUE")).setValue(estoque_);
    PV2->open();
    PV3->param(QStringLiteral("NUMERO")).setValue(numero);
    PV3->open();
}

void TMostraPedido::Carimba()
{
    PV2->field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    PV2->field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
    PV2->field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
    PV2->field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
}

void TMostraPedido::ImprimirClick()
{
    // The row being edited is written before the report is prepared; until then its new values
    // exist only in the dataset's buffer.
    if (PV2->active() && PV2->state() != db::State::Browse)
        PV2->post();
    TRelPV rel;
    rel.QRLabelTitulo->caption = WS_UNIDADE::S("Solicitação de Produtos");
    rel.Prepara(numero_, true);
    rel.preview();
}
