// "Emergência" (the emergency attendances with their latest vital signs) and
// "Ambulatorio" (the open outpatient attendances of today and yesterday): each list with
// its search by the start of the patient's name, the emergency's re-evaluation and the
// ways to the attendance's record and prescription.
#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

const QColor kAzulClaro(0xBF, 0xE4, 0xF2);

// The query selects the very column it filters on, so a found row cannot yield null: null means
// that the type is not registered.
bool existeTipo(int tipo)
{
    const TDados::Conexoes& c = Dados->conexoes();
    return !db::scalar(*c.Fatura, QStringLiteral("SELECT FIRST 1 TIPO FROM TIPO WHERE TIPO = :TIPO"),
                       {{QStringLiteral("TIPO"), tipo}}, c.TransFatura)
                .isNull();
}

// Odd rows light blue, even rows in the grid's colours; the selected row highlighted.
void fundoDaLinha(QPainter* p, const QStyleOptionViewItem& opcao, int linha)
{
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // Model rows count from 0, so the +1 makes the first row number 1, an odd and therefore blue
    // one. The pen is set here too and stays on the painter for whatever text is drawn next.
    p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight().color() : desenholistas::FundoListrado(linha + 1, kAzulClaro));
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : opcao.palette.text().color());
}

// The first row whose name begins with the typed text, exactly as typed.
void vaiParaNome(db::DataSet& d, const QString& campo, const QString& texto)
{
    // An empty search leaves the cursor where it is; otherwise clearing the edit would jump to the
    // first row, since every name starts with an empty text.
    if (!d.active() || d.isEmpty() || texto.isEmpty())
        return;
    // The search moves the dataset's own cursor, so a match is selected simply by returning on it.
    // A failed search ends past the last row and has to go back to the remembered one. Case
    // counts: "MAR" finds "MARIA", "mar" does not.
    const int volta = d.recNo();
    for (d.first(); !d.eof(); d.next())
        if (d.field(campo).asString().startsWith(texto, Qt::CaseSensitive))
            return;
    d.setRecNo(volta);
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds both tabs without opening their lists: the datasets get their SQL here, and
// AbreEmergencia or AbreAmbulatorio opens them when the tab becomes current. PageControl1 must
// exist already.
void TOcupLeito::criaAbasEmergencia()
{
    namespace x = WS_UNIDADE;
    const TDados::Conexoes& c = Dados->conexoes();

    PacientesEmergencia = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    PacientesEmergencia->setObjectName(QStringLiteral("PacientesEmergencia"));
    PacientesEmergencia->sql().setLines({
        QStringLiteral("SELECT E.*, (SELECT FIRST 1 N.A_NOTAMED FROM NOTAMED N WHERE N.CODIGOCPS = E.CODIGOCPS "
                       "ORDER BY N.A_NOTAMED) AS PRESCRICAO"),
        QStringLiteral("FROM PACIENTE_EMERGENCIA E"),
        QStringLiteral("ORDER BY E.DATA, E.HORA"),
    });
    xPacientesEmergencia = std::make_unique<db::DataSource>(PacientesEmergencia.get());

    PacientesAmbulatorio = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    PacientesAmbulatorio->setObjectName(QStringLiteral("PacientesAmbulatorio"));
    // The inner joins leave out an attendance whose patient, professional or specialty is not
    // found. The IS NULL beside ESTADO <> 4 is needed because in SQL a null compared with 4 is not
    // true, and attendances without a state would vanish from the list.
    PacientesAmbulatorio->sql().setLines({
        QStringLiteral("SELECT C.ESTADO, C.A_DATAFAT, C.A_HORA, C.CODIGOCPS, C.CODIGOPAC, P.A_NOME, C.MEDRESP, "
                       "M.A_NOME AS NOMEMEDICO, E.NOME AS ESPECIALIDADE"),
        QStringLiteral("FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP) "
                       "INNER JOIN ESPECIALIDADE E ON (E.CODESP = C.ESPECIALIDADE)"),
        QStringLiteral("WHERE C.CODIGOPLA = 1 AND C.A_DATAFAT >= :ONTEM AND (C.ESTADO <> 4 OR C.ESTADO IS NULL) "
                       "AND C.DATASAIDA IS NULL"),
        QStringLiteral("ORDER BY C.A_DATAFAT DESC, C.A_HORA DESC"),
    });
    xPacientesAmbulatorio = std::make_unique<db::DataSource>(PacientesAmbulatorio.get());

    // "Emergência"
    TabEmergencia = new QWidget(PageControl1);
    PageControl1->addTab(TabEmergencia, QStringLiteral("Emergência"));
    auto* le = new QVBoxLayout(TabEmergencia);
    auto* topo = new QHBoxLayout;
    w_BuscaEmergencia = new QLineEdit(TabEmergencia);
    w_BuscaEmergencia->setPlaceholderText(QStringLiteral("Paciente"));
    BotaoReavaliacao = new QPushButton(QStringLiteral("Reavaliação"), TabEmergencia);
    BotaoReavaliacao->setToolTip(QStringLiteral("Pronto para Reavaliação"));
    topo->addWidget(w_BuscaEmergencia, 1);
    topo->addWidget(BotaoReavaliacao);
    le->addLayout(topo);
    DBGridEmergencia = new TGradeLista("DBGridEmergencia", TabEmergencia);
    DBGridEmergencia->setDataSource(xPacientesEmergencia.get());
    // The field names also steer desenhaEmergencia, which picks icon or text by them: ESTADO,
    // CORONAVIRUS and PRESCRICAO are drawn as icons, so a renamed column must be changed there
    // too.
    for (auto [campo, titulo, largura] :
         {std::tuple{"ESTADO", "?", 24}, std::tuple{"CORONAVIRUS", "", 24}, std::tuple{"PRESCRICAO", "Presc.", 40},
          std::tuple{"DATA", "Data", 80}, std::tuple{"HORA", "Hora", 50}, std::tuple{"CODIGOCPS", "Atendimento", 80},
          std::tuple{"NOMEPACIENTE", "Paciente", 250}, std::tuple{"TEMPERATURA", "Temp.", 50},
          std::tuple{"PAS", "PAS", 40}, std::tuple{"PAD", "PAD", 40}, std::tuple{"FC", "FC", 40},
          std::tuple{"FR", "FR", 40}, std::tuple{"SO2", "SO2", 40}, std::tuple{"NOMECONVENIO", "Nome Convênio", 150},
          std::tuple{"PROFISSIONAL", "Cod. Prof.", 60},
          std::tuple{"NOMEPROFISSIONAL", "Nome do Profissional Responsável", 220}, std::tuple{"CID10", "CID-10", 60}})
        DBGridEmergencia->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    DBGridEmergencia->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaEmergencia(p, o, i);
    };
    le->addWidget(DBGridEmergencia, 1);
    auto* menuEmergencia = new QMenu(DBGridEmergencia);
    connect(menuEmergencia->addAction(QStringLiteral("Ir para o Atendimento do Paciente")), &QAction::triggered, this,
            [this] { IrParaAtendimentoClick(*PacientesEmergencia); });
    connect(menuEmergencia->addAction(QStringLiteral("Ir para Prescrição do Paciente")), &QAction::triggered, this,
            [this] { IrParaPrescricaoEmergenciaClick(); });
    DBGridEmergencia->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the grid's viewport, not of the grid with its
    // header, hence the mapping through viewport().
    connect(DBGridEmergencia, &QWidget::customContextMenuRequested, this,
            [this, menuEmergencia](const QPoint& pos) { menuEmergencia->popup(DBGridEmergencia->viewport()->mapToGlobal(pos)); });

    // "Ambulatorio"
    TabAmbulatorio = new QWidget(PageControl1);
    PageControl1->addTab(TabAmbulatorio, QStringLiteral("Ambulatorio"));
    auto* la = new QVBoxLayout(TabAmbulatorio);
    w_BuscaAmbulatorio = new QLineEdit(TabAmbulatorio);
    w_BuscaAmbulatorio->setPlaceholderText(QStringLiteral("Nome do Paciente"));
    la->addWidget(w_BuscaAmbulatorio);
    DBGridAmbulatorio = new TGradeLista("DBGridAmbulatorio", TabAmbulatorio);
    DBGridAmbulatorio->setDataSource(xPacientesAmbulatorio.get());
    for (auto [campo, titulo, largura] :
         {std::tuple{"ESTADO", "Estado", 50}, std::tuple{"A_DATAFAT", "Data", 80}, std::tuple{"A_HORA", "Hora", 50},
          std::tuple{"CODIGOCPS", "Atendimento", 80}, std::tuple{"A_NOME", "Nome do Paciente", 250},
          std::tuple{"MEDRESP", "Prof.", 50}, std::tuple{"NOMEMEDICO", "Nome do Profissional", 220},
          std::tuple{"ESPECIALIDADE", "Especialidade", 150}})
        DBGridAmbulatorio->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    // Paints only the background and returns false, as the cell's text is not drawn here;
    // desenhaEmergencia draws the whole cell and returns true.
    DBGridAmbulatorio->desenhaCelula = [](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        WS_UNIDADE::fundoDaLinha(p, o, i.row());
        return false;
    };
    la->addWidget(DBGridAmbulatorio, 1);

    // A tab is hidden, not removed, when its attendance type is not registered, so its widgets and
    // datasets exist either way and the other methods need no check for them.
    PageControl1->setTabVisible(PageControl1->indexOf(TabAmbulatorio), x::existeTipo(1));
    PageControl1->setTabVisible(PageControl1->indexOf(TabEmergencia), x::existeTipo(2));

    // Runs at each keystroke and takes the first match in list order: the earliest arrival here,
    // the latest attendance in the outpatient list below.
    connect(w_BuscaEmergencia, &QLineEdit::textChanged, this, [this](const QString& t) {
        WS_UNIDADE::vaiParaNome(*PacientesEmergencia, QStringLiteral("NOMEPACIENTE"), t);
    });
    connect(w_BuscaAmbulatorio, &QLineEdit::textChanged, this, [this](const QString& t) {
        WS_UNIDADE::vaiParaNome(*PacientesAmbulatorio, QStringLiteral("A_NOME"), t);
    });
    connect(BotaoReavaliacao, &QPushButton::clicked, this, [this] { ReavaliacaoClick(); });
    // Connected last, so that adding and hiding the tabs above does not open a list. From then on
    // each entry into one of these tabs reads its list again.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        QWidget* aba = PageControl1->currentWidget();
        if (aba == TabEmergencia)
            AbreEmergencia();
        else if (aba == TabAmbulatorio)
            AbreAmbulatorio();
    });
}

// The parameter is read at each opening, so a changed PACEMERGTODOS takes effect the next time the
// list is opened. Anything but "S", an empty value included, selects the plain
// PACIENTE_EMERGENCIA.
void TOcupLeito::AbreEmergencia()
{
    QString todos;
    BuscaParametro(QStringLiteral("PACEMERGTODOS"), todos);
    PacientesEmergencia->close();
    PacientesEmergencia->sql().setLine(1, todos.trimmed() == QLatin1String("S")
                                              ? QStringLiteral("FROM PACIENTE_EMERGENCIA2 E")
                                              : QStringLiteral("FROM PACIENTE_EMERGENCIA E"));
    PacientesEmergencia->open();
}

void TOcupLeito::AbreAmbulatorio()
{
    PacientesAmbulatorio->close();
    // Worked out at each opening, so the limit moves on when the board stays open past midnight:
    // opened on the 10th, the list starts with the attendances of the 9th.
    PacientesAmbulatorio->param(QStringLiteral("ONTEM")).setValue(QDate::currentDate().addDays(-1));
    PacientesAmbulatorio->open();
}

// The values come from the dataset's current record, while indice supplies only the stripe and the
// column. The record must therefore be the one of the painted row when this is called.
bool TOcupLeito::desenhaEmergencia(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& d = *PacientesEmergencia;
    // fundoDaLinha changes the pen; save and restore keep that from reaching the next cell.
    p->save();
    WS_UNIDADE::fundoDaLinha(p, opcao, indice.row());
    const QString coluna = DBGridEmergencia->columns()[size_t(indice.column())]->fieldName;
    const auto icone = [&](int i) {
        const QPixmap figura = desenholistas::Icone(i);
        if (!figura.isNull())
            p->drawPixmap(opcao.rect, figura);
    };
    if (coluna == QLatin1String("ESTADO")) {
        icone(IconeEstadoEmergencia(d.field(QStringLiteral("ESTADO")).value(), d.field(QStringLiteral("TEMPERATURA")).value()));
    } else if (coluna == QLatin1String("PRESCRICAO")) {
        // The cell shows only whether a prescription exists, never its number; without one it
        // stays a bare background.
        if (!d.field(QStringLiteral("PRESCRICAO")).isNull())
            icone(8);
    } else if (coluna == QLatin1String("CORONAVIRUS")) {
        const int i = desenholistas::IconeCoronavirus(d.field(QStringLiteral("CORONAVIRUS")).asString());
        if (i != desenholistas::SemIcone)
            icone(i);
    } else {
        p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, d.field(coluna).displayText());
    }
    p->restore();
    return true;
}

int TOcupLeito::IconeEstadoEmergencia(const QVariant& estado, const QVariant& temperatura)
{
    // A state of blanks counts as no state, like null. A real state wins over the temperature, so
    // a row with both shows the state's icon.
    if (!estado.isNull() && !estado.toString().trimmed().isEmpty())
        return desenholistas::IconeEstado(estado);
    // Only the presence of a temperature matters, not its value: without a state, 36.5 and 39 both
    // give image 15.
    return temperatura.isNull() ? desenholistas::IconeEstado(QVariant()) : 15;
}

// Without a row Reavaliacao is still called, with 0, and decides what to do with it. Only when it
// returns true is the list read again.
void TOcupLeito::ReavaliacaoClick()
{
    db::DataSet& d = *PacientesEmergencia;
    const int codigocps = d.active() && !d.isEmpty() ? d.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
    if (!Reavaliacao(codigocps))
        return;
    AbreEmergencia();
    // The reopening loses the current row, so the cursor is put back on the same attendance by its
    // number, which was taken before the list was closed.
    d.locate(QStringLiteral("CODIGOCPS"), codigocps);
}

// Works on the list it is given, so one method can serve several grids. The board stays open here,
// unlike on the way to the prescription, which closes it first.
void TOcupLeito::IrParaAtendimentoClick(db::DataSet& lista)
{
    if (!lista.active() || lista.isEmpty() || lista.field(QStringLiteral("CODIGOCPS")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Nenhum paciente selecionado"));
        return;
    }
    if (Ganchos_OcupLeito().AbreAtendimento)
        Ganchos_OcupLeito().AbreAtendimento(lista.field(QStringLiteral("CODIGOCPS")).asInteger());
}

// An empty list is passed over in silence. A row without a prescription goes on as null, and
// AbrePrescricaoDaLinha answers it with its message, as it does for the inpatients.
void TOcupLeito::IrParaPrescricaoEmergenciaClick()
{
    db::DataSet& d = *PacientesEmergencia;
    if (!d.active() || d.isEmpty())
        return;
    AbrePrescricaoDaLinha(d.field(QStringLiteral("CODIGOCPS")).asInteger(), d.field(QStringLiteral("PRESCRICAO")).value());
}
