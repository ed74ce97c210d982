// The account of the attendance seen from the desk: the items' ordering, the offer to
// turn internal exam requests into items, the material total and the earlier procedures.
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xMostraAuditoria.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

// Title orderings that are not "the table's column": names and kinds come from the
// joined catalogue and professionals; dates sort with their hours.
struct Ordem {
    const char* tabela;
    const char* campo;
    // Holds the whole clause, because OrdenaPorTitulo puts it in place of a full line of the SQL.
    const char* expressao;
};
// These pairs are looked up before the stored columns. DATA of CPS2 therefore sorts by date and
// hour, even if the table has a column of that name. Keep each table and field pair unique, since
// the lookup does not stop at the first match and a later one would win.
constexpr Ordem ordens[] = {
    {"CPS2", "NOMEPROCEDIMENTO", "ORDER BY SERVICOS.A_NOME"}, {"CPS2", "A_NOME1", "ORDER BY SERVICOS.A_NOME"},
    {"CPS2", "A_NOME", "ORDER BY MEDICOS.A_NOME"},            {"CPS2", "DATA", "ORDER BY CPS2.DATA, CPS2.HORA"},
    {"CPS3", "A_NOME", "ORDER BY MATMED.A_NOME"},             {"CPS3", "DATA", "ORDER BY CPS3.DATA, CPS3.HORA"},
    {"CPS6", "A_NOME", "ORDER BY SERVICOS.A_NOME"},           {"CPS6", "A_TIPO", "ORDER BY SERVICOS.A_TIPO"},
};

// The stored columns of a table, read once: only those may follow "ORDER BY".
const QStringList& colunasDe(db::Database& bd, db::Transaction* tr, const QString& tabela)
{
    // Lives as long as the program, one entry per table. A column added to the database meanwhile
    // is not seen until the next start.
    static QHash<QString, QStringList> cache;
    auto it = cache.find(tabela);
    if (it == cache.end()) {
        QStringList l;
        db::Statement st(bd, tr);
        // The system table pads its names with blanks, so without the TRIM a lookup by plain name
        // could miss.
        st.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
        st.param(QStringLiteral("T")).setValue(tabela);
        st.execute();
        while (st.next())
            l << st.value(0).toString().trimmed();
        it = cache.insert(tabela, l);
    }
    return *it;
}

// Turns a double click on a widget into a call of the given function. The filter belongs to the
// parent passed in, so it is destroyed with it and needs no delete.
class DuploClique : public QObject {
public:
    DuploClique(QObject* pai, std::function<void()> f) : QObject(pai), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            // The call comes from inside Qt's event delivery, which exceptions must not cross,
            // hence the guard around it.
            ui::guarded([this] { f_(); });
            // Returning true ends the event here, so the watched widget does not handle the double
            // click itself.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the controls of the account pages and connects them. The panel, the pages with their
// layouts, and the procedure and material grids must already exist, because they are used without
// a test.
void TCad_CPSMed::ligaConsumo()
{
    d_->DBEdit5 = new ui::DBEdit(d_->xCPS1, QStringLiteral("TOTALMATMED"), d_->PanelTotais);
    d_->DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    d_->DBEdit5->setDataReadOnly(true);
    auto* rotulo = new QLabel(QStringLiteral("Mat/Med"), d_->PanelTotais);
    d_->PanelTotais->layout()->addWidget(rotulo);
    d_->PanelTotais->layout()->addWidget(d_->DBEdit5);
    // The total cannot be typed, as the field is read-only; a double click recalculates it from
    // the material lines.
    d_->DBEdit5->installEventFilter(new WS_UNIDADE::DuploClique(this, [this] { DBEdit5DblClick(); }));
    d_->SpeedButton23 = new QPushButton(QStringLiteral("Descrição do Procedimento"), d_->tsHonorarios);
    d_->SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
    d_->tsHonorarios->layout()->addWidget(d_->SpeedButton23);
    ui::connect(d_->SpeedButton23, &QPushButton::clicked, this, [this] { SpeedButton23Click(); });

    // Creates a button at the end of the page's layout and ties its click to a method of the desk.
    // The method pointer is captured by value, since the lambda outlives this call.
    auto botao = [this](QWidget* pagina, const char* nome, const QString& legenda, void (TCad_CPSMed::*h)()) {
        auto* b = new QPushButton(legenda, pagina);
        b->setObjectName(QString::fromLatin1(nome));
        pagina->layout()->addWidget(b);
        ui::connect(b, &QPushButton::clicked, this, [this, h] { (this->*h)(); });
        return b;
    };
    d_->SpeedButton20 = botao(d_->tsHonorarios, "SpeedButton20", QStringLiteral("Auditoria de Mat/Med da Conta"),
                          &TCad_CPSMed::SpeedButton20Click);
    d_->SpeedButton22 = botao(d_->tsMatMed, "SpeedButton22", QStringLiteral("Auditoria de Mat/Med da Conta"),
                          &TCad_CPSMed::SpeedButton22Click);
    d_->SpeedButton24 = botao(d_->tsMatMed, "SpeedButton24", QStringLiteral("Lista de Genericos"), &TCad_CPSMed::SpeedButton24Click);
    // The hook is examined once, while the button is being built; SpeedButton24Click tests it
    // again before calling it.
    d_->SpeedButton24->setEnabled(bool(Ganchos_CPSMed().ListaGenericos));

    d_->DBGrid3 = new ui::DBGrid(dados_.xCPS6, d_->tsSolicitacao);
    d_->DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    // Only a box layout can insert at a position, so this page must keep one: the cast is not
    // checked. Position 0 puts the grid ahead of whatever the page already holds.
    static_cast<QBoxLayout*>(d_->tsSolicitacao->layout())->insertWidget(0, d_->DBGrid3);
    d_->IncluirExame = new QPushButton(QStringLiteral("Incluir"), d_->tsSolicitacao);
    d_->IncluirExame->setObjectName(QStringLiteral("IncluirExame"));
    d_->IncluirExame->setToolTip(QStringLiteral("Descrição do Procedimento"));
    d_->ExcluirExame = new QPushButton(QStringLiteral("Excluir Item"), d_->tsSolicitacao);
    d_->ExcluirExame->setObjectName(QStringLiteral("ExcluirExame"));
    d_->tsSolicitacao->layout()->addWidget(d_->IncluirExame);
    d_->tsSolicitacao->layout()->addWidget(d_->ExcluirExame);
    ui::connect(d_->ExcluirExame, &QPushButton::clicked, this, [this] { ExcluirExameClick(); });

    auto titulo = [this](ui::DBGrid* g) {
        // Model, data set and field are looked up at the moment of the click, so the handler
        // follows a model replaced later and ignores a title with no field behind it.
        ui::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int coluna) {
            db::DataSet* ds = g->gridModel() ? g->gridModel()->dataSet() : nullptr;
            db::Field* f = g->gridModel() ? g->gridModel()->fieldOf(coluna) : nullptr;
            if (ds && f)
                OrdenaPorTitulo(*ds, f->fieldName());
        });
    };
    for (ui::DBGrid* g : {d_->GridProcedimento, d_->GridMatMed, d_->DBGrid3})
        titulo(g);
    // A source of the desk's own over the shared requests: it goes with the desk.
    auto* estado = new db::DataSource(dados_.CPS6, this);
    estado->onStateChange = [this](db::DataSource&) { ui::guarded([this] { xCPS6StateChange(); }); };
    // The handler above runs only on a change, so the buttons get their first state from this
    // direct call.
    xCPS6StateChange();
}

// Sorts a data set by the clicked title and reopens it. It relies on the last two lines of the SQL
// being the ORDER BY clause and the direction; a statement with another ending would lose part of
// its text.
void TCad_CPSMed::OrdenaPorTitulo(db::DataSet& ds, const QString& campo)
{
    using namespace WS_UNIDADE;
    // The data set is recognised by its address, not by its contents. Any other data set yields an
    // empty name and is left as it is.
    const QString tabela = &ds == dados_.CPS2 ? QStringLiteral("CPS2")
                           : &ds == dados_.CPS3 ? QStringLiteral("CPS3")
                           : &ds == dados_.CPS6 ? QStringLiteral("CPS6")
                                                : QString();
    if (tabela.isEmpty())
        return;
    QString ordem;
    for (const Ordem& o : ordens)
        if (tabela == QLatin1String(o.tabela) && campo.compare(QLatin1String(o.campo), Qt::CaseInsensitive) == 0)
            ordem = QString::fromLatin1(o.expressao);
    const QString coluna = campo.toUpper();
    // A column name cannot be bound as a parameter, so it enters the SQL text only after being
    // found among the stored ones. A title "codigoamb" on CPS2, if stored, gives "ORDER BY
    // CPS2.CODIGOAMB"; a calculated field finds nothing and the method returns with the data set
    // untouched.
    if (ordem.isEmpty() && colunasDe(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura, tabela).contains(coluna))
        ordem = QStringLiteral("ORDER BY ") + tabela + QLatin1Char('.') + coluna;
    if (ordem.isEmpty())
        return;
    const int n = ds.sql().count();
    // The direction flips from what the last line holds, whichever column was sorted before: "ASC"
    // becomes "DESC", and anything else becomes "ASC".
    const QString direcao = ds.sql().line(n - 1).trimmed() == QLatin1String("ASC") ? QStringLiteral("DESC")
                                                                                    : QStringLiteral("ASC");
    ds.close();
    ds.sql().setLine(n - 2, ordem);
    ds.sql().setLine(n - 1, direcao);
    ds.open();
}

// Keeps open only the item table of the visible page, then offers the requested exams. The offer
// needs an account linked to the current appointment and a logged professional marked as
// FATURISTA.
void TCad_CPSMed::TelaConsumoShow()
{
    QWidget* sub = d_->PageControl2->currentWidget();
    if (sub == d_->tsHonorarios) {
        if (!dados_.CPS2->active())
            dados_.CPS2->open();
        dados_.CPS3->close();
        d_->GridProcedimento->setFocus();
    } else if (sub == d_->tsMatMed) {
        // If an exam is accepted further down, CPS2 is opened again even though this page closed
        // it.
        dados_.CPS2->close();
        if (!dados_.CPS3->active())
            dados_.CPS3->open();
        d_->GridMatMed->setFocus();
    }

    // Internal exams requested and not yet in the account are offered to it.
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& marc = *dados_.Marcacao;
    // The current appointment must be the very one the account points to. The null test stands
    // apart from the comparison, so an account without an appointment stops here whatever number
    // its empty field reads as.
    if (!cps1.active() || cps1.isEmpty() || !marc.active() || marc.isEmpty() ||
        marc.field(QStringLiteral("NUMERO")).asInteger() != cps1.field(QStringLiteral("MARCACAO")).asInteger() ||
        cps1.field(QStringLiteral("MARCACAO")).isNull() || marc.field(QStringLiteral("STATUS")).asInteger() == 4)
        return;
    db::DataSet* logado = medicoLogado();
    if (!logado || logado->field(QStringLiteral("FATURISTA")).asString() != QLatin1String("S"))
        return;
    const int medico = logado->field(QStringLiteral("A_MEDICOS")).asInteger();
    db::DataSet& cps6 = *dados_.CPS6;
    if (!cps6.active())
        cps6.open();
    struct Pedido {
        QString codigo, nome;
        int quantidade;
        qint64 linha;
    };
    // The requests are copied out before the first question, so that asking and charging do not
    // depend on where the cursor of CPS6 stands.
    QList<Pedido> pedidos;
    for (cps6.first(); !cps6.eof() && !cps6.isEmpty(); cps6.next())
        if (cps6.field(QStringLiteral("TIPO")).asString() == QLatin1String("I") &&
            !cps6.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty())
            pedidos << Pedido{cps6.field(QStringLiteral("CODIGOAMB")).asString().trimmed(),
                              cps6.field(QStringLiteral("PROCEDIMENTO")).asString(),
                              cps6.field(QStringLiteral("QTDE")).asInteger(),
                              cps6.field(QStringLiteral("SEQUENCIA")).asLargeInt()};
    cps6.first();
    const TDados::Conexoes& c = dados_.conexoes();
    for (const Pedido& p : pedidos) {
        // Only the presence of the code counts, not the quantity: a request for 3 is skipped when
        // the account has a single line with that code. The query is repeated for each request, so
        // it sees the account as it stands at that moment.
        const bool naConta =
            db::scalar(*c.Fatura, QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                       {{QStringLiteral("C"), cps1.field(QStringLiteral("CODIGOCPS")).value()}, {QStringLiteral("A"), p.codigo}},
                       c.TransFatura)
                .toInt() > 0;
        if (naConta)
            continue;
        // A refusal is not recorded, so the same exam can be offered again the next time the page
        // is shown.
        if (!ui::Dialogs::ask(QStringLiteral("Deseja Incluir o Exame Compl. ") + p.nome +
                                  QStringLiteral("\rno consumo do paciente?"),
                              ui::Warning))
            continue;
        // Charged through the request itself, held while it is charged: a second
        // workstation answering the same question meanwhile finds it charged.
        if (!dados_.CPS2->active())
            dados_.CPS2->open();
        ExameACobrar e;
        e.origem = OrigemExame::CPS6;
        // SEQUENCIA identifies the request row itself, which the code could not do if the same
        // exam were requested twice.
        e.linha = p.linha;
        e.atendimento = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
        e.codigoAMB = p.codigo;
        e.medico = medico;
        e.quantidade = p.quantidade;
        e.momentoDasRegras = true;
        CobraExameUmaVez(dados_, e, ContaDoExame::Atendimento);
    }
}

void TCad_CPSMed::TelaConsumoHide()
{
    // Pending edits have to be settled while the data sets are still open, so both checks come
    // before the closes.
    dados_.CPS2->checkBrowseMode();
    dados_.CPS3->checkBrowseMode();
    dados_.CPS2->close();
    dados_.CPS3->close();
    d_->Procedimentos->close();
}

// Adds up TOTAL over the material lines and stores the sum in the account. CPS3 is opened if
// needed and stays open afterwards.
void TCad_CPSMed::DBEdit5DblClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& cps3 = *dados_.CPS3;
    if (!cps1.active() || cps1.isEmpty())
        return;
    if (!cps3.active())
        cps3.open();
    util::Currency total;
    // The grid would otherwise follow the cursor through every line. The bookmark then brings the
    // user back to the line they were on.
    cps3.disableControls();
    const db::Bookmark aqui = cps3.bookmark();
    for (cps3.first(); !cps3.eof() && !cps3.isEmpty(); cps3.next())
        total += cps3.field(QStringLiteral("TOTAL")).asCurrency();
    if (cps3.bookmarkValid(aqui))
        cps3.gotoBookmark(aqui);
    cps3.enableControls();
    // An account already being edited is not put into edit again; the post below then saves those
    // pending changes along with the total.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("TOTALMATMED")).setAsCurrency(total);
    cps1.post();
}

// Moves the desk to the account of the earlier procedure that was double-clicked, by its key.
void TCad_CPSMed::GridProcedimentoxDblClick()
{
    if (!d_->Procedimentos->active() || d_->Procedimentos->isEmpty())
        return;
    dados_.PosicionaNaChave(*dados_.CPS1, d_->Procedimentos->field(QStringLiteral("CODIGOCPS")).value());
}

void TCad_CPSMed::ExcluirExameClick()
{
    db::DataSet& cps6 = *dados_.CPS6;
    if (cps6.active() && !cps6.isEmpty())
        cps6.remove();
}

namespace {
namespace WS_UNIDADE {

// Shows the audit stamps of the current row. Columns are looked up by name and a missing one reads
// as blank, so the same routine serves tables with different sets of them.
void auditoria(db::DataSet& ds)
{
    if (!ds.active() || ds.isEmpty())
        return;
    auto t = [&](const char* c) {
        db::Field* f = ds.findField(QString::fromLatin1(c));
        return f ? f->asString() : QString();
    };
    MostraAuditoria(t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"), t("IP1"), t("VERSAO1"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::SpeedButton20Click()
{
    WS_UNIDADE::auditoria(*dados_.CPS2);
}

void TCad_CPSMed::SpeedButton22Click()
{
    WS_UNIDADE::auditoria(*dados_.CPS3);
}

void TCad_CPSMed::SpeedButton24Click()
{
    const auto& genericos = Ganchos_CPSMed().ListaGenericos;
    db::DataSet& cps3 = *dados_.CPS3;
    if (genericos && cps3.active() && !cps3.isEmpty())
        genericos(*this, cps3.field(QStringLiteral("CODIGOMM")).asInteger());
}

void TCad_CPSMed::SpeedButton23Click()
{
    ui::Dialogs::warning(QStringLiteral("Não Existe Nenhuma informação para esse procedimento"));
}

// Requests can be added or removed only while CPS6 is browsing. The two exam buttons must exist
// before the first call, which is why ligaConsumo makes it last; PacoteExame may be absent and is
// tested.
void TCad_CPSMed::xCPS6StateChange()
{
    const bool navegando = dados_.CPS6->state() == db::State::Browse;
    d_->ExcluirExame->setEnabled(navegando);
    d_->IncluirExame->setEnabled(navegando);
    if (d_->PacoteExame)
        d_->PacoteExame->setEnabled(navegando);
}
