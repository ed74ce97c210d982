// The dialog's screen, its three lists, the inputs and the report page.
#include "inpatient/prescription/xDrenarExames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The kind filter, in its order; the first character of an entry is the service kind.
const char* const tiposExame[] = {
    "Todos",           "A-Aparelhos Especiais", "B-Consultas",          "C-Procedimentos Especiais",
    "D-Diarias",       "E-Exame Laboratório",   "G-Gasoterapia",        "H-Honorário Médico",
    "M-Mamografia",    "N-Nebulização",         "O-Hemoterapia",        "P-Exames Especiais",
    "R-Raio-X",        "T-Taxas",               "S-Fisioterapia",       "U-Ultrasom",
    "V-Avaliações Assistenciais", "X-Pacote",
};

// The lab's status of the first item collected for the order row.
QString statusColetaDrenar(const QString& status)
{
    // The text is trimmed first, so a value padded with blanks still matches. A status other than
    // 1 or 2 gives an empty string, which leaves the Status column blank.
    const QString s = status.trimmed();
    if (s == QLatin1String("1"))
        return QStringLiteral("PENDENTE");
    if (s == QLatin1String("2"))
        return QStringLiteral("PENDETE");
    return {};
}

// The first item the laboratory collected for an order row: its status and its hour.
const char* const coletaDaOrdem =
    "  (SELECT FIRST 1 C2.STATUS_LAB FROM CPS2 C2 WHERE C2.REFERENCIA = %1.SEQUENCIA ORDER BY C2.INDICE) AS STATUS_LAB,\n"
    "  (SELECT FIRST 1 C2.HORA FROM CPS2 C2 WHERE C2.REFERENCIA = %1.SEQUENCIA ORDER BY C2.INDICE) AS HORACOLETA\n";

// Runs as onCalcFields of both Presc and Interc. It reads STATUS_LAB, so the SELECT of a list that
// uses it must include coletaDaOrdem, as the ones in abrePresc and abreInterc do.
void calculaStatusDrenar(db::DataSet& d)
{
    d.field(QStringLiteral("Status")).setValue(statusColetaDrenar(d.field(QStringLiteral("STATUS_LAB")).asString()));
}

// Runs the key handler of a code box (F1) through the guard.
class TeclaDrenar : public QObject {
public:
    // The QObject parent owns the filter. The dialog passes itself as parent, so the handler's
    // captured `this` stays valid for as long as the filter exists.
    TeclaDrenar(QObject* pai, std::function<void(int)> f) : QObject(pai), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            // An exception must not leave eventFilter, because Qt does not support exceptions
            // crossing its event dispatch. The handler therefore runs inside the guard.
            ui::guarded([&] { f_(Qt::Key_F1); });
            // Returning true consumes F1, so the line edit never sees it. Other keys and events go
            // on to the default filter, and typing works as usual.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(int)> f_;
};

}  // namespace WS_UNIDADE
}  // namespace

TDrenarExames::TDrenarExames(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("DrenarExames"));
    setWindowTitle(QStringLiteral("Drenar Exames"));
    // The lists must exist before the screen: criaTela hands xPresc, xInterc and xLAUDOSLAB to the
    // grids as it builds them, and those pointers are first set in criaListas.
    criaListas();
    criaTela();
}

TDrenarExames::~TDrenarExames() = default;

void TDrenarExames::criaTela()
{
    namespace x = WS_UNIDADE;
    auto* l = new QVBoxLayout(this);

    auto* prof = new QGroupBox(QStringLiteral("  Profissional  que vai receber pelos Exames/Procedimentos Importados "), this);
    auto* gp = new QGridLayout(prof);
    gp->addWidget(new QLabel(QStringLiteral("Código"), prof), 0, 0);
    w_Profissional = new QLineEdit(prof);
    w_Profissional->setObjectName(QStringLiteral("w_Profissional"));
    gp->addWidget(w_Profissional, 1, 0);
    Profissional = new QLabel(prof);
    Profissional->setObjectName(QStringLiteral("Profissional"));
    gp->addWidget(Profissional, 1, 1, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Data"), prof), 2, 0);
    gp->addWidget(new QLabel(QStringLiteral("Inicio"), prof), 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fim"), prof), 2, 2);
    w_Data = new QDateEdit(prof);
    w_Data->setObjectName(QStringLiteral("w_Data"));
    w_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    w_Data->setCalendarPopup(true);
    gp->addWidget(w_Data, 3, 0);
    w_Hora = new QLineEdit(prof);
    w_Hora->setObjectName(QStringLiteral("w_Hora"));
    // The mask admits only digits around the colon but does not check their range, so 27:80 can be
    // typed. An untouched box reads as ":" and not as empty text, so code that reads the hour has
    // to validate it.
    w_Hora->setInputMask(QStringLiteral("99:99"));
    gp->addWidget(w_Hora, 3, 1);
    w_Hora1 = new QLineEdit(prof);
    w_Hora1->setObjectName(QStringLiteral("w_Hora1"));
    w_Hora1->setInputMask(QStringLiteral("99:99"));
    gp->addWidget(w_Hora1, 3, 2);
    ColetaInfo = new QCheckBox(QStringLiteral("Hora Coleta"), prof);
    ColetaInfo->setObjectName(QStringLiteral("ColetaInfo"));
    gp->addWidget(ColetaInfo, 3, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("Utilizar UN"), prof);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    gp->addWidget(CheckBox1, 4, 0);
    gp->addWidget(new QLabel(QStringLiteral("Unidade de Negócio"), prof), 4, 1);
    w_UnidadeNegocio = new QComboBox(prof);
    w_UnidadeNegocio->setObjectName(QStringLiteral("w_UnidadeNegocio"));
    // Starts disabled and without entries. CheckBox1Click fills the units and enables the box
    // while "Utilizar UN" is checked.
    w_UnidadeNegocio->setEnabled(false);
    gp->addWidget(w_UnidadeNegocio, 4, 2, 1, 2);
    l->addWidget(prof);

    auto* filtros = new QHBoxLayout;
    auto* numero = new QGroupBox(QStringLiteral(" nº do Exame "), this);
    auto* ln = new QHBoxLayout(numero);
    ln->addWidget(new QLabel(QStringLiteral("Número"), numero));
    StrCod = new QLineEdit(numero);
    StrCod->setObjectName(QStringLiteral("StrCod"));
    ln->addWidget(StrCod);
    filtros->addWidget(numero);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Exames"), this);
    auto* lt = new QHBoxLayout(tipo);
    lt->addWidget(new QLabel(QStringLiteral("Modalidade"), tipo));
    cbTipo = new QComboBox(tipo);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The entries keep the array's order because positions matter elsewhere: TipoEscolhido treats
    // index 0 as no filter, and FormShow turns the number saved in user.ini into an index.
    // Inserting an entry in the middle would shift the meaning of saved numbers.
    for (const char* t : x::tiposExame)
        cbTipo->addItem(QString::fromUtf8(t));
    lt->addWidget(cbTipo, 1);
    filtros->addWidget(tipo, 1);
    l->addLayout(filtros);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds a list that can be browsed but not edited or appended to. Whole rows are selected
    // because the double click and the report button act on the dataset's current row, not on a
    // cell.
    const auto grade = [](QWidget* pagina, db::DataSource* fonte, const char* nome) {
        auto* g = new ui::DBGrid(pagina);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setGridReadOnly(true);
        g->setEditingEnabled(false);
        g->allowAppend = false;
        g->setRowSelect(true);
        PintaLinhaGrid(*g);
        return g;
    };
    // Without a valid title colour the style sheet is an empty string, and the grid headers keep
    // their normal look.
    const QString corTitulos = dados_.CorDBGridTit.isValid()
                                   ? QStringLiteral("QHeaderView::section { background-color: %1; }").arg(dados_.CorDBGridTit.name())
                                   : QString();
    TabPresc = new QWidget(PageControl1);
    auto* lp = new QVBoxLayout(TabPresc);
    DBGridPresc = grade(TabPresc, xPresc, "DBGridPresc");
    // Each field name here must match a column or alias of the SELECT that feeds the grid, or the
    // calculated Status field. A column renamed in abrePresc, abreInterc or abreLaudos has to be
    // renamed here too.
    const struct {
        const char* campo;
        const char* titulo;
    } colunasPresc[] = {{"CODIGOAMB", "Codigo"},      {"DATAHORA", "Data/Hora"}, {"A_NOME", "Descrição"},
                        {"A_TIPO", "Tipo"},           {"TABELA", "Tabela"},      {"A_NOTAMED", "Nº Prescrição"},
                        {"CPSIMPOR", "Importado"},    {"Status", "Status"},      {"DATACOLETA", "Coletado em"},
                        {"HORACOLETA", "Hora Colea"}},
      colunasInterc[] = {{"CODIGOAMB", "Codigo"}, {"DATAHORA", "Data/Hora"},  {"A_NOME", "Descrição"},
                         {"QTD", "Quant."},       {"A_NOTAMED", "Exame nº"}, {"CPSIMPOR", "Importado"},
                         {"DATACOLETA", "Coletado em"}, {"Status", "Status"}},
      colunasLaudos[] = {{"DATA", "Data"},         {"HORA", "Hora"}, {"CODIGO", "Codigo"},
                         {"PROCEDIMENTO", "Procedimento"}, {"MNM", "MnM"}, {"ASSINATURA1", "Assinado"}};
    // Titles are decoded as UTF-8 because they hold accents, as in "Descrição"; reading them as
    // Latin-1 would garble them. The field names are plain ASCII, so Latin-1 is enough.
    for (const auto& c : colunasPresc)
        DBGridPresc->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    lp->addWidget(DBGridPresc);
    PageControl1->addTab(TabPresc, QStringLiteral("Prescrição"));

    TabInterc = new QWidget(PageControl1);
    auto* li = new QVBoxLayout(TabInterc);
    DBGridInterc = grade(TabInterc, xInterc, "DBGridInterc");
    for (const auto& c : colunasInterc)
        DBGridInterc->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    li->addWidget(DBGridInterc);
    PageControl1->addTab(TabInterc, QStringLiteral("Intercorrência"));

    TabLaudos = new QWidget(PageControl1);
    auto* ll = new QVBoxLayout(TabLaudos);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa"), TabLaudos));
    wPesqExame = new QLineEdit(TabLaudos);
    wPesqExame->setObjectName(QStringLiteral("wPesqExame"));
    pesquisa->addWidget(wPesqExame, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Exibir laudo"), TabLaudos);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    pesquisa->addWidget(SpeedButton1);
    ll->addLayout(pesquisa);
    DBGridLaudos = grade(TabLaudos, xLAUDOSLAB, "DBGridLaudos");
    for (const auto& c : colunasLaudos)
        DBGridLaudos->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    ll->addWidget(DBGridLaudos);
    PageControl1->addTab(TabLaudos, QStringLiteral("Laudos Lab"));
    for (ui::DBGrid* g : {DBGridPresc, DBGridInterc, DBGridLaudos})
        g->setStyleSheet(corTitulos);
    l->addWidget(PageControl1, 1);

    l->addWidget(new QLabel(QStringLiteral("* Duplo click na Tabela Acima para importar os Exames para Conta Médica de "
                                           "forma individual, ou seja um a um"),
                            this));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Drenar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    l->addLayout(botoes);

    const QString corTitulo = dados_.CorTitulo.isValid() ? dados_.CorTitulo.name() : QString();
    // The style is set on the tab, and its id selector limits it to the search box, so the rest of
    // the page is not coloured.
    if (!corTitulo.isEmpty())
        TabLaudos->setStyleSheet(QStringLiteral("QLineEdit#wPesqExame { background: %1; }").arg(corTitulo));

    // Signals are connected only after the widgets are complete. Adding the first tab makes
    // QTabWidget emit currentChanged, and an earlier connection would run CarregaListas while the
    // other tabs and grids did not yet exist.
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { CarregaListas(); });
    // `activated` fires when the user picks an entry, not on setCurrentIndex. FormShow can thus
    // restore the saved kind without starting a query, and then loads the list once itself.
    ui::connect(cbTipo, &QComboBox::activated, this, [this] { CarregaListas(); });
    ui::connect(StrCod, &QLineEdit::editingFinished, this, [this] { StrCodExit(); });
    ui::connect(w_Profissional, &QLineEdit::editingFinished, this, [this] { w_ProfissionalExit(); });
    // `textEdited` is emitted for the user's typing but not for setText, so writing the upper-case
    // text back does not call this handler again. The search then runs once per edit, on the
    // converted text.
    ui::connect(wPesqExame, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo != t)
            wPesqExame->setText(maiusculo);
        wPesqExameChange();
    });
    ui::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    ui::connect(ColetaInfo, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    w_Profissional->installEventFilter(new x::TeclaDrenar(this, [this](int k) { w_ProfissionalKeyDown(k); }));
    // The two order grids react to a double click on a row. The reports grid has no such handler;
    // its page is opened through SpeedButton1.
    DBGridPresc->onDblClick = [this](ui::DBGrid&) { DBGridPrescDblClick(); };
    DBGridInterc->onDblClick = [this](ui::DBGrid&) { DBGridIntercDblClick(); };
}

void TDrenarExames::criaListas()
{
    namespace x = WS_UNIDADE;
    // The three datasets share the Fatura connection and its TransFatura transaction, so they read
    // within the same transaction. The dialog is their parent and deletes them.
    const TDados::Conexoes& c = dados_.conexoes();
    Presc = new db::DataSet(c.Fatura, c.TransFatura, this);
    Presc->setObjectName(QStringLiteral("Presc"));
    // Status does not come from the SELECT. It is declared as a calculated field and filled for a
    // row from STATUS_LAB; its 10 characters hold the longest text, "PENDENTE", which has 8.
    Presc->addField(QStringLiteral("Status"), db::FieldType::String, 10, db::FieldKind::Calculated);
    Presc->onCalcFields = x::calculaStatusDrenar;
    xPresc = new db::DataSource(Presc, this);
    Interc = new db::DataSet(c.Fatura, c.TransFatura, this);
    Interc->setObjectName(QStringLiteral("Interc"));
    Interc->addField(QStringLiteral("Status"), db::FieldType::String, 10, db::FieldKind::Calculated);
    Interc->onCalcFields = x::calculaStatusDrenar;
    xInterc = new db::DataSource(Interc, this);
    LAUDOSLAB = new db::DataSet(c.Fatura, c.TransFatura, this);
    LAUDOSLAB->setObjectName(QStringLiteral("LAUDOSLAB"));
    xLAUDOSLAB = new db::DataSource(LAUDOSLAB, this);
}

int TDrenarExames::atendimento() const
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Gives 0 when CPS1 is closed or has no row, so callers need no check of their own. The lists
    // are then opened for attendance number 0.
    return cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

int TDrenarExames::tipoAtendimento() const
{
    db::DataSet& cps1 = *dados_.CPS1;
    return cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOPLA")).asInteger() : 0;
}

QString TDrenarExames::TipoEscolhido() const
{
    const int i = cbTipo->currentIndex();
    return i <= 0 ? QString() : cbTipo->itemText(i).left(1);
}

// ---------------------------------------------------------------- opening and lists

void TDrenarExames::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormShow(); });
}

void TDrenarExames::FormShow()
{
    StrCod->clear();
    // The clock is read once, so date and hour belong to the same instant. Two readings around
    // midnight could pair the old date with 00:00.
    const QDateTime agora = Agora();
    w_Data->setDate(agora.date());
    w_Hora->setText(agora.time().toString(QStringLiteral("HH:mm")));
    PageControl1->setTabVisible(PageControl1->indexOf(TabPresc), true);
    PageControl1->setTabVisible(PageControl1->indexOf(TabInterc), true);
    // Without the key, the code left from an earlier showing stays. A saved code goes through the
    // same check as a typed one, so a professional who has since become inactive is refused here
    // too.
    if (IniUser && IniUser->valueExists(QStringLiteral("dreno"), QStringLiteral("medico"))) {
        w_Profissional->setText(IniUser->readString(QStringLiteral("dreno"), QStringLiteral("medico")).trimmed());
        w_ProfissionalExit();
    }
    bool ok = false;
    const int tipo = util::readString(IniUser, "dreno", "tipo", QStringLiteral("1")).trimmed().toInt(&ok);
    cbTipo->setCurrentIndex(ok && tipo >= 1 && tipo <= cbTipo->count() ? tipo - 1 : 0);
    CarregaListas();
    w_Profissional->setFocus();
}

// Shared opening of the two order lists. The SQL must contain :CODIGOCPS and one marker for each
// key in `valores`, and must return DATAHORA and HORACOLETA, whose formats are set once the query
// is open.
void TDrenarExames::abreOrdens(db::DataSet& lista, const QStringList& linhas, const QVariantMap& valores)
{
    lista.close();
    lista.sql().setLines(linhas);
    lista.param(QStringLiteral("CODIGOCPS")).setValue(atendimento());
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        lista.param(it.key()).setValue(it.value());
    lista.open();
    lista.field(QStringLiteral("DATAHORA")).displayFormat = QStringLiteral("dd/MM/yyyy hh:mm");
    lista.field(QStringLiteral("HORACOLETA")).displayFormat = QStringLiteral("hh:mm");
}

void TDrenarExames::abrePresc(const QString& condicao, const QVariantMap& valores)
{
    namespace x = WS_UNIDADE;
    // The lab status and hour come from subqueries, not a join, so an order row with several
    // collected items still appears once. Both order by INDICE, so they describe the same item.
    // The LEFT JOIN keeps orders whose service is not in SERVICOS, but a condition on S.A_TIPO
    // drops them, as their kind is null.
    abreOrdens(*Presc,
               {"SELECT N3.SEQUENCIA, N3.A_NOTAMED, N3.CODIGOSERV, N3.CODIGOAMB, N3.DATACOLETA, N3.CPSIMPOR,",
                "  N.CODIGOCPS, N.DATAHORA, S.A_NOME, S.A_TIPO, S.TABELA, S.GRUPOSUS,",
                QString::fromLatin1(x::coletaDaOrdem).arg(QStringLiteral("N3")).trimmed(),
                "FROM NOTAMED3 N3 INNER JOIN NOTAMED N ON (N.A_NOTAMED = N3.A_NOTAMED)",
                "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = N3.CODIGOSERV)", "WHERE N.CODIGOCPS = :CODIGOCPS", condicao,
                "ORDER BY N3.A_NOTAMED DESC, S.A_NOME"},
               valores);
    Presc->field(QStringLiteral("CODIGOAMB")).editMask = QStringLiteral("99.99.999-9;0");
    // Only the day is shown here because this grid has a separate HORACOLETA column.
    Presc->field(QStringLiteral("DATACOLETA")).displayFormat = QStringLiteral("dd/MM/yyyy");
}

void TDrenarExames::abreInterc(const QString& condicao, const QVariantMap& valores)
{
    namespace x = WS_UNIDADE;
    abreOrdens(*Interc,
               {"SELECT E2.SEQUENCIA, E1.A_NOTAMED, E2.CODIGOAMB, E2.CODIGOSERV, E2.GRUPOSUS, E2.QTD, E2.DATACOLETA,",
                "  E2.CPSIMPOR, E1.DATAHORA, E1.CODIGOCPS, S.A_NOME, S.A_TIPO,",
                QString::fromLatin1(x::coletaDaOrdem).arg(QStringLiteral("E2")).trimmed(),
                "FROM EXAMES2 E2 INNER JOIN EXAMES1 E1 ON (E1.A_NOTAMED = E2.A_NOTAMED)",
                "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = E2.CODIGOSERV)", "WHERE E1.CODIGOCPS = :CODIGOCPS", condicao,
                "ORDER BY E1.A_NOTAMED DESC, S.A_NOME"},
               valores);
    // The intercurrence grid has no column for HORACOLETA, so here the collection date is shown
    // together with its hour.
    Interc->field(QStringLiteral("DATACOLETA")).displayFormat = QStringLiteral("dd/MM/yyyy hh:mm");
}

void TDrenarExames::abreLaudos()
{
    db::DataSet& l = *LAUDOSLAB;
    l.close();
    // Upper-cased to match UPPER(S.A_NOME) in the query, which makes the search ignore case. Text
    // made only of blanks counts as no search.
    const QString texto = wPesqExame->text().trimmed().toUpper();
    // CODIGO joins the group and the procedure code. A null or blank GRUPOSUS becomes '00', so
    // code 12345678 without a group shows as 0012345678; COALESCE on CODIGOAMB stops a null there
    // from making the whole value null. Items without a matching service or professional are left
    // out by the inner joins, while those without a report stay, with ASSINATURA1 empty. The kinds
    // are fixed in the query and cbTipo plays no part.
    l.sql().setLines({
        "SELECT C2.INDICE, C2.DATA, C2.HORA, C2.CODIGOCPS2,",
        "  COALESCE(NULLIF(TRIM(C2.GRUPOSUS), ''), '00') || COALESCE(C2.CODIGOAMB, '') AS CODIGO,",
        "  S.A_NOME AS PROCEDIMENTO, S.LAB AS MNM, S.A_TIPO, L.ASSINATURA1, L.INDICE AS LAUDO",
        "FROM CPS2 C2 INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = C2.CODIGOCPS2)",
        "INNER JOIN SERVICOS S ON (S.CODIGOSERV = C2.CODIGOSERV)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = C2.A_MEDICOS)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = C2.INDICE)",
        "WHERE C2.CODIGOCPS2 = :CODIGOCPS AND S.A_TIPO IN ('E', 'R', 'Q', 'U', 'P')",
        texto.isEmpty() ? QString() : QStringLiteral("AND UPPER(S.A_NOME) LIKE :PESQUISA ESCAPE '\\'"),
        "ORDER BY C2.DATA, C2.HORA",
    });
    l.param(QStringLiteral("CODIGOCPS")).setValue(atendimento());
    // The LIKE line and its :PESQUISA marker are in the SQL only when there is search text, so the
    // parameter is bound under the same condition.
    if (!texto.isEmpty())
        l.param(QStringLiteral("PESQUISA")).setValue(PadraoLikeContem(texto));
    l.open();
    l.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/MM/yyyy");
    l.field(QStringLiteral("HORA")).displayFormat = QStringLiteral("hh:mm");
}

void TDrenarExames::CarregaListas()
{
    // The reports list is closed on each reload and reopened only if its tab is the one shown.
    // While it is closed, SpeedButton1Click finds no active dataset and does nothing.
    LAUDOSLAB->close();
    const QString tipo = TipoEscolhido();
    const QString condicao = tipo.isEmpty() ? QString() : QStringLiteral("AND S.A_TIPO = :TIPO");
    // The kind's condition and its value are built together: either both are empty or the SQL has
    // :TIPO and the map supplies it. A value without its marker, or the reverse, would break
    // abreOrdens.
    const QVariantMap valores = tipo.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("TIPO"), tipo}};
    QWidget* aba = PageControl1->currentWidget();
    // Only the visible tab's list is queried. The other order list keeps what it last loaded until
    // its tab is shown, when currentChanged brings control back here.
    if (aba == TabPresc)
        abrePresc(condicao, valores);
    else if (aba == TabInterc)
        abreInterc(condicao, valores);
    else if (aba == TabLaudos)
        abreLaudos();
}

void TDrenarExames::StrCodExit()
{
    QWidget* aba = PageControl1->currentWidget();
    // The reports list has no order number to search by. Past this point the tab is either the
    // prescriptions or the intercurrences, which is why one bool is enough below.
    if (aba == TabLaudos)
        return;
    const bool presc = aba == TabPresc;
    const QString texto = StrCod->text().trimmed();
    if (texto.isEmpty()) {
        // Called without arguments, the list comes back for the whole attendance and for every
        // kind, whatever cbTipo stands on.
        presc ? abrePresc() : abreInterc();
        return;
    }
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    // Text that is not a whole number above 0 leaves the current list untouched and shows no
    // message.
    if (!ok || numero <= 0)
        return;
    const QVariantMap valores{{QStringLiteral("NUMERO"), numero}};
    db::DataSet& lista = presc ? *Presc : *Interc;
    // The number is added to the attendance condition and does not replace it. A number that
    // exists but belongs to another attendance finds nothing and gets the warning below.
    if (presc)
        abrePresc(QStringLiteral("AND N3.A_NOTAMED = :NUMERO"), valores);
    else
        abreInterc(QStringLiteral("AND E1.A_NOTAMED = :NUMERO"), valores);
    if (lista.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Exame não cadastrado"));
        // After the warning the full list is opened again, so the tab is not left with the empty
        // result of the failed search.
        presc ? abrePresc() : abreInterc();
    }
}

// ---------------------------------------------------------------- professional

bool TDrenarExames::w_ProfissionalExit()
{
    const QString texto = w_Profissional->text().trimmed();
    // An empty code is accepted and only clears the name; a caller that needs a professional must
    // check for that itself.
    if (texto.isEmpty()) {
        Profissional->clear();
        return true;
    }
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    // Text that does not convert to an integer skips the query and takes the empty map, so it ends
    // in the same message as a code with no row in MEDICOS.
    const QVariantMap m =
        ok ? agenda::Linha(dados_, QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :M"),
                           {{QStringLiteral("M"), codigo}})
           : QVariantMap();
    if (m.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Profissional não Cadastrado"));
        Profissional->clear();
        w_Profissional->clear();
        w_Profissional->setFocus();
        return false;
    }
    const QString nome = m.value(QStringLiteral("A_NOME")).toString().trimmed();
    // Only "N" marks a professional as inactive; an empty ATIVO or another value passes. In this
    // case the code stays in the box and just the name is cleared, unlike the unregistered case
    // above, which clears both.
    if (m.value(QStringLiteral("ATIVO")).toString().trimmed() == QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Profissional nº ") + QString::number(codigo) + QStringLiteral("-") + nome +
                           QStringLiteral("\rencontra-se Inativo"));
        Profissional->clear();
        w_Profissional->setFocus();
        return false;
    }
    Profissional->setText(nome);
    return true;
}

void TDrenarExames::w_ProfissionalKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1 || !Consulta)
        return;
    db::DataSet& itens = *dados_.CPS2;
    // When the account already has items, the lookup is prepared with the professional of the
    // current one. With CPS2 closed, empty or without a professional on that row, it opens without
    // a starting code.
    if (itens.active() && !itens.isEmpty() && !itens.field(QStringLiteral("A_MEDICOS")).isNull())
        Consulta->PreparaCodigoInicial(QStringLiteral("A_MEDICOS"), itens.field(QStringLiteral("A_MEDICOS")).value());
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() == 1) {
        w_Profissional->setText(QString::number(Consulta->A_Medicos()));
        // setText does not emit editingFinished, so the check is called directly. It fills in the
        // name and applies the inactive rule to the chosen code as well.
        w_ProfissionalExit();
    }
}

void TDrenarExames::CheckBox1Click()
{
    db::DataSet& un = *dados_.UnidadeNegocio;
    // The chosen unit is remembered before clear() discards it. It is kept by its code, not its
    // position, because the reopened list may have changed order.
    const QVariant escolhida = w_UnidadeNegocio->currentData();
    un.close();
    un.open();
    w_UnidadeNegocio->clear();
    for (un.first(); !un.eof(); un.next())
        w_UnidadeNegocio->addItem(un.field(QStringLiteral("NOME")).asString(), un.field(QStringLiteral("CODIGO")).value());
    // If the remembered unit is no longer in the list, findData gives -1 and the box is left with
    // nothing selected. On the first fill there is no earlier choice, and Qt makes the first unit
    // added the current one.
    if (escolhida.isValid())
        w_UnidadeNegocio->setCurrentIndex(w_UnidadeNegocio->findData(escolhida));
    // ColetaInfo runs this method too, so the state is taken from CheckBox1 and not from the box
    // that was clicked.
    w_UnidadeNegocio->setEnabled(CheckBox1->isChecked());
}

// ---------------------------------------------------------------- reports

void TDrenarExames::wPesqExameChange()
{
    if (PageControl1->currentWidget() == TabLaudos)
        abreLaudos();
}

void TDrenarExames::SpeedButton1Click()
{
    // The base address is obtained first, into the dialog's field; when that fails, no page is
    // opened and the list is not looked at.
    if (!BaseLaudosNoCampo(enderecoweblaudos))
        return;
    db::DataSet& l = *LAUDOSLAB;
    if (!l.active() || l.isEmpty())
        return;
    // The address is built from the selected row's kind and date, without its time, and from the
    // window's attendance number. The row must therefore still be the current one in LAUDOSLAB,
    // which the check above requires to be open and not empty.
    AbreEnderecoLaudo(EnderecoLaudo(enderecoweblaudos, l.field(QStringLiteral("A_TIPO")).asString(), atendimento(),
                                    l.field(QStringLiteral("DATA")).asDateTime().date(), std::nullopt,
                                    FormaDataLaudo::AnoMesDia, TipoNoLaudo::DoServico));
}
