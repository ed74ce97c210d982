/*
 * Adds a tab of materials and medicines to the exam request screen, backed by a stock request
 * (PV1) whose number is kept in the exam's PV field. NumeroPedido reads that link and the rest
 * depends on it: Abre loads the header, items (PV2) and kits (PV3) for it, and 0 means there is no
 * request, so lines cannot be added. InserirPedidoClick creates the request and the link in one
 * transaction over both databases. Lines are committed as they are posted, and printing marks the
 * request.
 */
#include "support/pharmacy/xMatMedExame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "support/exams/xCadNotaExame.h"
#include "support/pharmacy/xConsultaAlmoxa.h"
#include "support/pharmacy/xConsultaKits.h"
#include "support/pharmacy/xConsultaMatMed.h"
#include "support/pharmacy/xLinhaDoPedido.h"
#include "support/pharmacy/xPV1.h"
#include "support/pharmacy/xPVChecaProduto.h"

namespace {
namespace WS_UNIDADE {

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The exam request's stock link was taken meanwhile (or the request is gone).
struct SemVinculo {};

}  // namespace WS_UNIDADE
}  // namespace

// The desk is the Qt parent and frees this object. The datasets are made before the screen, since
// the grids are built on their data sources.
TMatMedExame::TMatMedExame(TCad_NotaExame& mesa) : QObject(&mesa), mesa_(mesa)
{
    setObjectName(QStringLiteral("MatMedExame"));
    CriaDados();
    CriaTela();
    MostraControles(false);
    // Until the tab is first opened PV1 is closed and a move between exams reads no request. After
    // that each move reloads it.
    connect(mesa_.xExames1, &db::DataSource::recordChanged, this, [this] {
        if (PV1->active())
            ui::guarded([this] { Abre(); });
    });
    connect(mesa_.PageControl2, &QTabBar::currentChanged, this, [this](int) {
        // The stock request is read and its controls shown on the "Mat/Med" tab only.
        const bool matMed = mesa_.Paginas2->currentWidget() == mesa_.TabMatMed;
        if (matMed)
            ui::guarded([this] { Abre(); });
        MostraControles(matMed);
    });
}

TMatMedExame::~TMatMedExame() = default;

// Searches by the object name the constructor sets, so both texts must stay equal. Gives null when
// the desk has no such tab, as when there was no stock database.
TMatMedExame* TMatMedExame::DaMesa(TCad_NotaExame& mesa)
{
    return mesa.findChild<TMatMedExame*>(QStringLiteral("MatMedExame"), Qt::FindDirectChildrenOnly);
}

// Prepares the request's tables in the stock database and the kit contents in the main one.
// Nothing is opened here: Abre gives the number and opens them.
void TMatMedExame::CriaDados()
{
    db::Database* estoque = Dados->conexoes().Almoxa;
    db::Transaction* trans = Dados->conexoes().TransAlmoxa;
    PV1 = new db::DataSet(estoque, trans, this);
    PV1->setObjectName(QStringLiteral("PV1MatMed"));
    PV1->sql().setLines({QStringLiteral("SELECT * FROM PV1 WHERE NUMERO = :NUMERO")});
    PV1->setUpdateTable(QStringLiteral("PV1"), QStringLiteral("NUMERO"));
    xPV1 = new db::DataSource(PV1, this);

    PV2 = new db::DataSet(estoque, trans, this);
    PV2->setObjectName(QStringLiteral("PV2MatMed"));
    // The join serves the display: setUpdateTable sends changes to PV2 alone, by SEQUENCIA, which
    // GEN_PV2 supplies for a new line.
    PV2->sql().setLines({QStringLiteral("SELECT I.*, P.A_NOME, P.CODIGOMM, P.PODEPACIENTE, P.SALDO, P.TIPO FROM PV2 I"),
                         QStringLiteral("LEFT JOIN PRODUTOS P ON (P.NUMERO = I.CODIGO)"),
                         QStringLiteral("WHERE I.NUMERO = :NUMERO ORDER BY I.SEQUENCIA")});
    PV2->setUpdateTable(QStringLiteral("PV2"), QStringLiteral("SEQUENCIA"));
    PV2->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_PV2"));
    PV2->addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    PV2->addField(QStringLiteral("NUMERO"), db::FieldType::Integer).required = true;
    db::Field& codigo = PV2->addField(QStringLiteral("CODIGO"), db::FieldType::Integer);
    codigo.displayLabel = QStringLiteral("Cod. Prod.");
    // Runs when a code is put in the line, typed or chosen in a lookup, and fills A_NOME, since
    // the join brings the name only when the list is read again.
    codigo.onValidate = [this](db::Field& f) { ValidaProduto(f); };
    db::Field& quantidade = PV2->addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
    quantidade.required = true;
    quantidade.displayLabel = QStringLiteral("Quantidade");
    PV2->addField(QStringLiteral("A_NOME"), db::FieldType::String, 60).displayLabel = WS_UNIDADE::U("Descrição do Produto");
    xPV2 = new db::DataSource(PV2, this);

    PV3 = new db::DataSet(estoque, trans, this);
    PV3->setObjectName(QStringLiteral("PV3MatMed"));
    PV3->sql().setLines({QStringLiteral("SELECT * FROM PV3 WHERE NUMERO = :NUMERO ORDER BY SEQUENCIA")});
    PV3->setUpdateTable(QStringLiteral("PV3"), QStringLiteral("SEQUENCIA"));
    PV3->setGeneratorField(QStringLiteral("SEQUENCIA"), QStringLiteral("GEN_PV3"));
    PV3->addField(QStringLiteral("SEQUENCIA"), db::FieldType::Integer);
    PV3->addField(QStringLiteral("NUMERO"), db::FieldType::Integer).required = true;
    db::Field& kit = PV3->addField(QStringLiteral("KIT"), db::FieldType::Integer);
    kit.required = true;
    kit.displayLabel = QStringLiteral("Kit");
    kit.onValidate = [this](db::Field& f) { ValidaKit(f); };
    db::Field& quantidadeKit = PV3->addField(QStringLiteral("QUANTIDADE"), db::FieldType::Integer);
    quantidadeKit.required = true;
    quantidadeKit.displayLabel = QStringLiteral("Quant.");
    PV3->addField(QStringLiteral("NOMEKIT"), db::FieldType::String, 60).displayLabel = WS_UNIDADE::U("Descrição");
    xPV3 = new db::DataSource(PV3, this);

    for (db::DataSet* linhas : {PV2, PV3}) {
        linhas->onNewRecord = [this](db::DataSet& ds) {
            ds.field(QStringLiteral("NUMERO")).setValue(NumeroPedido());
            ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
            ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        };
        // Without a request the throw stops the insert, so no line with NUMERO 0 is started.
        linhas->beforeInsert = [this](db::DataSet&) {
            if (NumeroPedido() == 0)
                throw db::Abort();
        };
        // Every change is stored at once, and the list read again on the same row.
        linhas->afterPost = [](db::DataSet& ds) {
            Dados->conexoes().TransAlmoxa->commitWork();
            ds.refresh();
        };
        linhas->afterDelete = [](db::DataSet&) { Dados->conexoes().TransAlmoxa->commitWork(); };
    }

    ConteudoKit = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    // The current PV3 line gives :KIT through the master source, so moving between kits changes
    // the contents shown. They come from the main database, not the stock one.
    ConteudoKit->sql().setLines({QStringLiteral("SELECT P.CODIGO, M.A_NOME, P.QUANTIDADE, P.DISPENSAR FROM PACOTE2 P"),
                                 QStringLiteral("LEFT JOIN MATMED M ON (M.CODIGOMM = P.CODIGO)"),
                                 QStringLiteral("WHERE P.PACOTE = :KIT ORDER BY M.A_NOME")});
    ConteudoKit->addField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
    // The contents a kit line asks for: each content's quantity times the line's.
    ConteudoKit->addField(QStringLiteral("Total"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    ConteudoKit->onCalcFields = [this](db::DataSet& ds) {
        // With 2 of a content in the kit and 3 kits on the line, Total is 6. Without a kit line
        // the multiplier is 0.
        const int vezes = PV3->active() && !PV3->isEmpty() ? PV3->field(QStringLiteral("QUANTIDADE")).asInteger() : 0;
        ds.field(QStringLiteral("Total")).setValue(ds.field(QStringLiteral("QUANTIDADE")).asFloat() * vezes);
    };
    xConteudoKit = new db::DataSource(ConteudoKit, this);
    ConteudoKit->setMasterSource(xPV3);
}

// Builds the two pages inside the desk's tab. The stock room and print controls go into the desk's
// own panel instead, outside the tab, which is why MostraControles has to hide them.
void TMatMedExame::CriaTela()
{
    using WS_UNIDADE::U;
    QWidget* aba = mesa_.TabMatMed;
    auto* raiz = new QVBoxLayout(aba);
    Paginas = new QTabWidget(aba);
    raiz->addWidget(Paginas);

    auto* itens = new QWidget;
    auto* li = new QVBoxLayout(itens);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(U("Solicitação de Itens Individuais"), itens), 1);
    BotaoInserirPedido = new QPushButton(QStringLiteral("Inserir Pedido"), itens);
    titulo->addWidget(BotaoInserirPedido);
    li->addLayout(titulo);
    GradeItens = new ui::DBGrid(xPV2, itens);
    GradeItens->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Cod. Prod."), 80);
    GradeItens->addColumn(QStringLiteral("A_NOME"), U("Descrição do Produto"), 360).readOnly = true;
    GradeItens->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80);
    GradeItens->installEventFilter(this);
    li->addWidget(GradeItens, 1);
    Paginas->addTab(itens, QStringLiteral("Itens Individuais"));

    auto* kits = new QWidget;
    auto* lk = new QVBoxLayout(kits);
    lk->addWidget(new QLabel(U("Solicitação de Kits"), kits));
    GradeKits = new ui::DBGrid(xPV3, kits);
    GradeKits->addColumn(QStringLiteral("KIT"), QStringLiteral("Kit"), 60);
    GradeKits->addColumn(QStringLiteral("NOMEKIT"), U("Descrição"), 300);
    GradeKits->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 60);
    GradeKits->installEventFilter(this);
    lk->addWidget(GradeKits, 1);
    GradeConteudo = new ui::DBGrid(xConteudoKit, kits);
    GradeConteudo->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Cod."), 60);
    GradeConteudo->addColumn(QStringLiteral("A_NOME"), U("Descrição do Produto"), 300);
    GradeConteudo->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 60);
    GradeConteudo->addColumn(QStringLiteral("Total"), QStringLiteral("Total"), 60);
    GradeConteudo->addColumn(QStringLiteral("DISPENSAR"), QStringLiteral("Dispensar?"), 70);
    GradeConteudo->setGridReadOnly(true);
    lk->addWidget(GradeConteudo, 1);
    Paginas->addTab(kits, QStringLiteral("Kits"));

    QWidget* painel = mesa_.PainelEstoque;
    QLayout* lp = painel->layout();
    LabelEstoque = new QLabel(painel);
    LabelSolicitacao = new QLabel(painel);
    EditEstoque = new QLineEdit(painel);
    EditEstoque->setMaximumWidth(60);
    ComboEstoque = new QComboBox(painel);
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"), painel);
    CondensarItens = new QCheckBox(QStringLiteral("Condensar Itens"), painel);
    // After the desk's captions "Estoque:" and "Solicitação:", each with its value.
    if (auto* h = qobject_cast<QHBoxLayout*>(lp)) {
        h->insertWidget(1, LabelEstoque);
        h->addWidget(LabelSolicitacao);
        h->addWidget(new QLabel(QStringLiteral("Estoque"), painel));
        h->addWidget(EditEstoque);
        h->addWidget(ComboEstoque, 1);
        h->addWidget(BotaoImprimir);
        h->addWidget(CondensarItens);
    }
    {
        db::Statement q(*Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
        q.setSql(QStringLiteral("SELECT ESTOQUE, A_NOME FROM ESTOQUE WHERE ATIVO = 'S' ORDER BY A_NOME"));
        q.execute();
        // The blank first entry carries 0, the value Abre looks for when the request has no stock
        // room. The active rooms are read once, when the tab is built.
        ComboEstoque->addItem(QString(), 0);
        while (q.next())
            ComboEstoque->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    }

    ui::connect(BotaoInserirPedido, &QPushButton::clicked, this, [this] { InserirPedidoClick(); });
    ui::connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    // activated comes only from the user's choice. Abre and SaiDoEstoque move the combo by code,
    // and currentIndexChanged would turn those moves into writes.
    ui::connect(ComboEstoque, &QComboBox::activated, this, [this](int i) { EscolheEstoque(i); });
    ui::connect(EditEstoque, &QLineEdit::editingFinished, this, [this] { SaiDoEstoque(); });
}

// Hidden also while a new exam is being inserted, as it has no stored row yet to link a request
// to.
void TMatMedExame::MostraControles(bool mostra)
{
    mesa_.PainelEstoque->setVisible(mostra && !(mesa_.Exames1->state() == db::State::Insert));
}

// The link from the current exam to its stock request. An exam still being inserted counts as
// having none, and so does an empty list; the callers test for 0 before they act on lines.
qint64 TMatMedExame::NumeroPedido() const
{
    db::DataSet& e = *mesa_.Exames1;
    if (!e.active() || e.isEmpty() || e.state() == db::State::Insert)
        return 0;
    return e.field(QStringLiteral("PV")).asInteger();
}

// Loads the current exam's request and sets the labels, the edit and the combo from it. The lists
// are opened for number 0 too, so the grids and the isEmpty tests work on an open dataset.
void TMatMedExame::Abre()
{
    const qint64 numero = NumeroPedido();
    for (db::DataSet* ds : {PV1, PV2, PV3}) {
        // An unposted line is discarded, not saved, before its list closes. This holds for the
        // calls from GravaEstoque and from a change of tab as well.
        if (ds->active() && ds->state() != db::State::Browse)
            ds->cancel();
        ds->close();
        ds->param(QStringLiteral("NUMERO")).setValue(numero);
        ds->open();
    }
    ConteudoKit->close();
    ConteudoKit->open();
    const bool tem = !PV1->isEmpty();
    const int estoque = tem ? PV1->field(QStringLiteral("ESTOQUE")).asInteger() : 0;
    LabelSolicitacao->setText(tem ? QString::number(numero) : QString());
    LabelEstoque->setText(tem && estoque != 0 ? QString::number(estoque) : QString());
    EditEstoque->setText(tem && estoque != 0 ? QString::number(estoque) : QString());
    // findData gives -1 for a room missing from the list, for example one not active. The combo
    // then shows the blank entry, while the edit still shows the number.
    const int indice = ComboEstoque->findData(estoque);
    ComboEstoque->setCurrentIndex(indice < 0 ? 0 : indice);
}

// ---------------------------------------------------------------- the request and its link

void TMatMedExame::InserirPedidoClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& e = *mesa_.Exames1;
    if (!e.active() || e.isEmpty())
        return;
    // Pending changes are posted first, so the exam has a stored row for the UPDATE below to find.
    if (mesa_.EmEdicao())
        e.post();
    // Checked after the post, since in the insert state NumeroPedido gives 0 whatever PV holds.
    if (NumeroPedido() != 0)
        return;
    if (!ui::Dialogs::ask(x::U("Deseja criar uma solicitação de Mat/Med para a farmácia?"), ui::Information))
        return;
    TConsultaAlmoxa* c = CriaConsultaAlmoxa(&mesa_);
    c->Label3->setText(QStringLiteral("CCUSTO"));
    if (c->ShowModalParts() != 1 || c->CCUSTO() <= 0)
        return;
    const int ccusto = c->CCUSTO();
    const int exame = e.field(QStringLiteral("A_NOTAMED")).asInteger();

    // The stock request and the exam request's link to it stand or fall together.
    db::Transaction t(std::vector<db::Database*>{Dados->conexoes().Fatura, Dados->conexoes().Almoxa});
    try {
        const QDateTime agora = QDateTime::currentDateTime();
        db::Statement q(*Dados->conexoes().Almoxa, &t);
        // The insert leaves NUMERO out, and RETURNING hands back the one the new row received,
        // which the link below needs.
        q.setSql(QStringLiteral("INSERT INTO PV1 (DATA, HORA, NOTASAIDA, IMPRESSO, CODIGO, A_CODIGO1, CODIGOINT, DATA1, "
                                "URGENCIA, CCUSTO, TRATAMENTO, TIPOSOLPROD, IP, VERSAO) VALUES (:D, :H, 0, 'N', :U, :U, "
                                ":CPS, :AGORA, 'N', :CC, :T, '1', :IP, :V) RETURNING NUMERO"));
        q.param(QStringLiteral("D")).setValue(agora.date());
        q.param(QStringLiteral("H")).setValue(agora.time());
        q.param(QStringLiteral("U")).setValue(Dados->UsuarioLogado());
        q.param(QStringLiteral("CPS")).setValue(e.field(QStringLiteral("CODIGOCPS")).asInteger());
        q.param(QStringLiteral("AGORA")).setValue(agora);
        q.param(QStringLiteral("CC")).setValue(ccusto);
        q.param(QStringLiteral("T")).setValue(e.field(QStringLiteral("TRATAMENTO")).value());
        q.param(QStringLiteral("IP")).setValue(IPMaquina.left(16));
        q.param(QStringLiteral("V")).setValue(VersaoSistema.left(20));
        q.execute();
        const qint64 numero = q.value(0).toLongLong();
        q.close();
        // PV IS NULL lets only the first link in: if two workstations create a request for the
        // same exam, the later update changes 0 rows.
        const int ligados = db::exec(*Dados->conexoes().Fatura,
                                     QStringLiteral("UPDATE EXAMES1 SET PV = :PV WHERE A_NOTAMED = :E AND PV IS NULL"),
                                     {{QStringLiteral("PV"), numero}, {QStringLiteral("E"), exame}}, &t);
        // The throw leads to the rollback, which also withdraws the PV1 row just inserted, so no
        // request stays without its exam.
        if (ligados != 1)
            throw x::SemVinculo{};
        t.commit();
    } catch (const x::SemVinculo&) {
        t.rollback();
        e.refresh();
        Abre();
        return;
    } catch (...) {
        // The rollback is tried only while the transaction is still active; the original error
        // then goes on to the caller.
        if (t.active())
            t.rollback();
        throw;
    }
    // Brings the new PV into Exames1. Abre depends on it, since NumeroPedido reads that field.
    e.refresh();
    Abre();
    MostraControles(true);
}

// Stores the stock room in the request's header and lets Abre bring the label, edit and combo into
// line. The blank combo entry carries 0 and therefore writes nothing.
void TMatMedExame::GravaEstoque(int estoque)
{
    if (PV1->isEmpty() || estoque <= 0)
        return;
    PV1->edit();
    PV1->field(QStringLiteral("ESTOQUE")).setValue(estoque);
    PV1->post();
    Dados->conexoes().TransAlmoxa->commitWork();
    Abre();
}

void TMatMedExame::EscolheEstoque(int indice)
{
    GravaEstoque(ComboEstoque->itemData(indice).toInt());
}

// editingFinished comes on Enter and also when the field loses focus, so only a room that differs
// from the stored one is written. Typing 5 over 3 saves 5 and moves the combo there if it is
// listed; a text that is no number reads as 0, which GravaEstoque refuses.
void TMatMedExame::SaiDoEstoque()
{
    const QString texto = EditEstoque->text().trimmed();
    if (texto.isEmpty())
        return;
    const int estoque = texto.toInt();
    const int indice = ComboEstoque->findData(estoque);
    if (indice >= 0)
        ComboEstoque->setCurrentIndex(indice);
    if (estoque != PV1->field(QStringLiteral("ESTOQUE")).asInteger())
        GravaEstoque(estoque);
}

// ---------------------------------------------------------------- lines

void TMatMedExame::ValidaProduto(db::Field& campo)
{
    if (campo.isNull())
        return;
    farmacia::DestinoDaLinha d;
    d.estoque = Dados->conexoes().Almoxa;
    d.transEstoque = Dados->conexoes().TransAlmoxa;
    d.principal = Dados->conexoes().Fatura;
    d.transPrincipal = Dados->conexoes().TransFatura;
    // The check is told the request's stock room, 0 when none is set, and whether it belongs to an
    // attendance, shown by a CODIGOINT other than 0.
    d.numeroEstoque = PV1->isEmpty() ? 0 : PV1->field(QStringLiteral("ESTOQUE")).asInteger();
    d.comAtendimento = !PV1->isEmpty() && PV1->field(QStringLiteral("CODIGOINT")).asInteger() != 0;
    d.soCadastro = true;
    PV2->field(QStringLiteral("A_NOME")).setValue(farmacia::ChecaProdutoDaLinha(d, campo.asInteger()).nome);
}

// Works like the product check, but with the main database alone, and the name goes to NOMEKIT,
// which PV3 holds itself rather than through a join.
void TMatMedExame::ValidaKit(db::Field& campo)
{
    if (campo.isNull())
        return;
    farmacia::DestinoDaLinha d;
    d.principal = Dados->conexoes().Fatura;
    d.transPrincipal = Dados->conexoes().TransFatura;
    PV3->field(QStringLiteral("NOMEKIT")).setValue(farmacia::ChecaKitDaLinha(d, campo.asInteger()));
}

// Puts the chosen product in the current line or a new one. Setting CODIGO fires ValidaProduto,
// and the line stays unposted, so the quantity can still be changed.
void TMatMedExame::ConsultaProduto(const QString& tecla)
{
    if (NumeroPedido() == 0)
        return;
    TConsultaMatMed* c = CriaConsultaMatMed(&mesa_);
    c->TeclaInicial = tecla;
    if (c->ShowModalParts() != 1 || c->CodigoMM() == 0)
        return;
    db::DataSet& i = *PV2;
    farmacia::LinhaParaEscolha(i);
    i.field(QStringLiteral("CODIGO")).setValue(c->CodigoMM());
    i.field(QStringLiteral("QUANTIDADE")).setValue(1);
}

void TMatMedExame::CodigoPublicoClick()
{
    if (NumeroPedido() == 0)
        return;
    const int produto = farmacia::ProdutoDoCodigoPublico(*PV2);
    if (produto == 0)
        return;
    farmacia::LinhaParaEscolha(*PV2);
    // Only the code is set. QUANTIDADE is required, so a new line still needs it from the user
    // before the post.
    PV2->field(QStringLiteral("CODIGO")).setValue(produto);
}

void TMatMedExame::ConsultaKit(const QString& tecla)
{
    if (NumeroPedido() == 0)
        return;
    TConsultaKits* c = CriaConsultaKits(&mesa_);
    c->Label3->setText(QStringLiteral("Kits"));
    c->TeclaInicial = tecla;
    if (c->ShowModalParts() != 1 || c->Pacote() == 0)
        return;
    db::DataSet& k = *PV3;
    farmacia::LinhaParaEscolha(k);
    k.field(QStringLiteral("KIT")).setValue(c->Pacote());
    // A quantity already on the line is kept when only the kit changes; a new line starts at 1.
    if (k.field(QStringLiteral("QUANTIDADE")).isNull())
        k.field(QStringLiteral("QUANTIDADE")).setValue(1);
}

// Turns keys in the two grids into lookups: F1 or a plain letter opens the product or kit lookup,
// and F4 in the items grid asks for a public code. Returning true keeps the key from the grid;
// other keys and objects go on to QObject.
bool TMatMedExame::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || (objeto != GradeItens && objeto != GradeKits))
        return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool itens = objeto == GradeItens;
    QString letra;
    // m gives M, which the lookup receives as its first key. A letter with Shift, Ctrl or Alt held
    // is left to the grid.
    if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && k->modifiers() == Qt::NoModifier)
        letra = k->text().toUpper();
    if (k->key() == Qt::Key_F1 || !letra.isEmpty()) {
        // In the kits grid the lookup opens from the first column, KIT, only; a letter typed in
        // the description stays ordinary text.
        if (itens || GradeKits->selectedIndex() == 0) {
            ui::guarded([this, itens, letra] {
                if (itens)
                    ConsultaProduto(letra);
                else
                    ConsultaKit(letra);
            });
            return true;
        }
    }
    if (itens && k->key() == Qt::Key_F4) {
        ui::guarded([this] { CodigoPublicoClick(); });
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- the print

void TMatMedExame::ImprimirClick()
{
    namespace x = WS_UNIDADE;
    const qint64 numero = NumeroPedido();
    if (numero == 0 || PV1->isEmpty())
        return;
    // A new line that has a product is posted so that it reaches the print; one still without a
    // code is not.
    if (PV2->state() == db::State::Insert && !PV2->field(QStringLiteral("CODIGO")).isNull())
        PV2->post();
    PV2->refresh();
    PV3->refresh();
    if (PV2->isEmpty() && PV3->isEmpty()) {
        ui::Dialogs::warning(x::U("Pedido sem nenhum Item de Material/Medicamento ou \rKit de Mat/Med. Impossivel Imprimir"));
        return;
    }
    // Without user settings, or with another value there, the print is not in text mode.
    const bool texto = IniUser && IniUser->readString(QStringLiteral("impressao"), QStringLiteral("tipoprint"))
                                          .trimmed() == QLatin1String("dos");
    TRelPV rel;
    rel.QRLabelTitulo->caption = x::U("Solicitação de Produtos");
    // The text-mode print sums each product's and kit's lines; so does any print with
    // "Condensar Itens" ticked (a dose a line otherwise).
    rel.Prepara(numero, texto || CondensarItens->isChecked());
    rel.render();
    // Only a request whose sheet was built counts as printed.
    if (PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() != QLatin1String("S")) {
        PV1->edit();
        PV1->field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("S"));
        PV1->post();
        Dados->conexoes().TransAlmoxa->commitWork();
    }
    // Text mode ignores the desk's direct printing box, and a desk without that box counts as
    // unticked.
    const bool direto = !texto && mesa_.DiretoImpressora && mesa_.DiretoImpressora->isChecked();
    // The output hook, when set, receives the report and the choice in place of the printer or the
    // preview.
    if (SaidaImpressao)
        SaidaImpressao(rel, direto);
    else if (direto)
        rel.print();
    else
        rel.preview();
}
