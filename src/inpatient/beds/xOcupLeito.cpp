/*
 * Shows the beds occupied today, at most nine patients at a time, and lets the user pick one.
 * Showing the dialog clears the last choice and calls FormActivate, which builds the ward
 * condition, counts the patients and opens the list. Typing only marks a search as pending;
 * Timer1Timer runs it after a pause by rewriting the condition line of LeitoPac. A choice ends in
 * EscolheLinha, which leaves the codes in Codigocps and Pac and accepts. FormActivate and the
 * search share alas_ and rewrite the same SQL line, so both keep the order close, set line, bind,
 * open.
 */
#include "inpatient/beds/xOcupLeito.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xColunasInternado.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"
#include "data/xGradeLista.h"

namespace {
namespace WS_UNIDADE {

TOcupLeito* instancia = nullptr;
constexpr int LinhaPrimeiros = 0;
// Index, from 0, of the blank line between the joins and ORDER BY in the SQL of LeitoPac. Adding
// or removing a line above it shifts the index, and the condition would then overwrite another
// part of the statement.
constexpr int LinhaCondicao = 7;

}  // namespace WS_UNIDADE
}  // namespace

// The object is made on the first call and shared by its callers, so what one sets the others see.
GanchosOcupLeito& Ganchos_OcupLeito()
{
    static GanchosOcupLeito g;
    return g;
}

// The dialog is created on first use and then kept, so its state outlives each showing; showEvent
// is what resets it.
TOcupLeito& TOcupLeito::Instancia()
{
    if (!WS_UNIDADE::instancia)
        WS_UNIDADE::instancia = new TOcupLeito;
    return *WS_UNIDADE::instancia;
}

// Deleting null does nothing, so a second call is harmless, and a later Instancia builds a new
// dialog.
void TOcupLeito::Destroi()
{
    delete WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
}

// Empty parts and parts that are not whole numbers are dropped: "3, 7,,x" gives 3 and 7. Repeated
// codes are kept, which makes no difference inside an IN list.
QList<int> TOcupLeito::AlasPermitidas(const QString& codala)
{
    QList<int> alas;
    for (const QString& parte : codala.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (ok)
            alas << codigo;
    }
    return alas;
}

TOcupLeito::TOcupLeito(QWidget* parent) : QDialog(parent)
{
    using db::FieldKind;
    using db::FieldType;
    setObjectName(QStringLiteral("OcupLeito"));
    setWindowTitle(QStringLiteral("Ocupação de Leitos"));
    resize(1217, 625);
    const TDados::Conexoes& c = Dados->conexoes();

    LeitoPac = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    LeitoPac->setObjectName(QStringLiteral("LeitoPac"));
    // The statement is kept as separate lines because two are swapped at run time: the first, to
    // count without the limit of 9, and the blank one, to filter.
    LeitoPac->sql().setLines({
        QStringLiteral("SELECT FIRST 9"),
        QStringLiteral("P.A_NOME AS NOMEPACIENTE, P.NASC, P.SEXO, P.MAE, COALESCE(O.GRUPOSUS, '00') AS GRUPOSUS, "
                       "O.PRINCIPAL, O.CODLEITO AS LEITO, O.LEITO AS A_NOME, L.ANDAR, O.CODIGOCPS, O.CODIGOPAC, "
                       "O.CORONAVIRUS, O.CODCONVENIO, CV.A_NOME AS CONVENIO, CV.FROMCONVENIO, O.DATA AS A_DATAFAT, "
                       "M.A_NOME AS MEDICO, O.A_TIPO, CAST(' ' AS VARCHAR(1)) AS FOTO, AL.A_NOME AS NOMEALA"),
        QStringLiteral("FROM OCUPLEITO2020(:DIA, 'S') O"),
        QStringLiteral("INNER JOIN LEITOS L ON (L.LEITO = O.CODLEITO) INNER JOIN ALAS AL ON (AL.A_ALA = L.A_GRUPO)"),
        QStringLiteral("INNER JOIN CONVENIO CV ON (CV.CONVENIO = O.CODCONVENIO)"),
        QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = O.CODMEDICO)"),
        QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC)"),
        QString(),
        QStringLiteral("ORDER BY P.A_NOME"),
        QStringLiteral("ASC"),
    });
    for (const auto& [nome, tipo] : {std::pair{"ALTAMEDICA", FieldType::DateTime}, std::pair{"PRESCRICAO", FieldType::Integer},
                                     std::pair{"IDADE", FieldType::Integer}, std::pair{"TEMPERATURA", FieldType::Float},
                                     std::pair{"SEPSE", FieldType::Integer}, std::pair{"EVOLUCAO", FieldType::Integer},
                                     std::pair{"EXAMES", FieldType::Integer}})
        LeitoPac->addField(QString::fromLatin1(nome), tipo, 0, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("PRESCRICAOTRAVADA"), FieldType::String, 1, FieldKind::Calculated);
    LeitoPac->addField(QStringLiteral("PROCEDIMENTO"), FieldType::String, 200, FieldKind::Calculated);
    LeitoPac->onCalcFields = [this](db::DataSet& d) { LeitoPacCalcFields(d); };
    xLeitoPac = std::make_unique<db::DataSource>(LeitoPac.get());

    // Finds the nearest name before a given one: descending order puts the largest smaller name
    // first, and FIRST 1 takes it.
    TabQ = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    TabQ->sql().setLines({QStringLiteral("SELECT FIRST 1 P.A_NOME FROM OCUPLEITO2020(:DIA, 'S') O"),
                          QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC)"),
                          QStringLiteral("WHERE P.A_NOME < :NOME"), QStringLiteral("ORDER BY P.A_NOME DESC")});

    Inter2 = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Inter2->sql().setLines({QStringLiteral("SELECT I.INTER2NO, I.ALTAANESTESISTA, I.ALTAAUDITOR, I.ALTAENFERMAGEM, "
                                           "I.ALTAFARMACIA, I.ALTAMEDICO, I.A_DATA, T.NOME"),
                            QStringLiteral("FROM INTER2 I INNER JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO)"),
                            QStringLiteral("WHERE I.CODIGOINT = :CODIGOCPS"), QStringLiteral("ORDER BY I.A_DATA")});
    // Only the five discharge dates are written back. OLD_INTER2NO is the key as it was read, so
    // the update reaches the row that was loaded.
    Inter2->modifySql().setText(QStringLiteral(
        "UPDATE INTER2 SET ALTAANESTESISTA = :ALTAANESTESISTA, ALTAAUDITOR = :ALTAAUDITOR, "
        "ALTAENFERMAGEM = :ALTAENFERMAGEM, ALTAFARMACIA = :ALTAFARMACIA, ALTAMEDICO = :ALTAMEDICO "
        "WHERE INTER2NO = :OLD_INTER2NO"));
    for (const char* nome : {"ALTAANESTESISTA", "ALTAAUDITOR", "ALTAENFERMAGEM", "ALTAFARMACIA", "ALTAMEDICO"})
        Inter2->addField(QString::fromLatin1(nome), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Inter2->addField(QStringLiteral("A_DATA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    xInter2 = std::make_unique<db::DataSource>(Inter2.get());

    criaTela();
    criaAbaUnidades();
    criaAbasMapa();
    criaAbasEmergencia();
    Timer1 = new QTimer(this);
    // With the threshold of 10 in Timer1Timer, a search starts on the 11th tick after the last
    // change, about 11 x 75 = 825 ms.
    Timer1->setInterval(75);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    exibirfoto = ValorParametro("exibirfotoocupacaoleito", "N").trimmed() == QLatin1String("S");
    DBGridPacientes->setColumnHidden(0, !exibirfoto);
    altasparciais = ValorParametro("AltasParciais", "N").trimmed();
    xMostrarSomenteLeitoAtivo = ValorParametro("MostrarSomenteLeitoAtivo", "N").trimmed();
    PanelAltas->setVisible(altasparciais == QLatin1String("S"));
    recarregar_ = true;
}

// The grids are child widgets, which the base class destroys after the data sources held as
// members are gone. They are detached first so that none is left pointing at a destroyed source.
TOcupLeito::~TOcupLeito()
{
    DBGridPacientes->setDataSource(nullptr);
    DBGridAlas->setDataSource(nullptr);
    DBGridLeitos->setDataSource(nullptr);
    DBGridAltas->setDataSource(nullptr);
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

void TOcupLeito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, such as restoring a minimized window, and
    // must not wipe the search or the choice.
    if (e->spontaneous())
        return;
    // Zero means that nothing was chosen, and it stays so when the dialog is closed without a
    // pick.
    Codigocps = 0;
    Pac = 0;
    PageControl1->setCurrentWidget(TabInternados);
    FormActivate();
    w_Busca->setFocus();
}

// Opens the list once without its limit of 9 and takes the number of rows. The condition line and
// its ward values must be set beforehand, as they are reused here. The limit and the flag are
// restored on failure too, or later lists would open unlimited and without their calculated
// columns.
int TOcupLeito::ContaInternados()
{
    LeitoPac->close();
    LeitoPac->sql().setLine(WS_UNIDADE::LinhaPrimeiros, QStringLiteral("SELECT "));
    LeitoPac->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    int total = 0;
    // Counting reads the rows only, not what each row adds.
    contaBusca_ = true;
    try {
        LeitoPac->open();
        total = LeitoPac->recordCount();
    } catch (...) {
        contaBusca_ = false;
        LeitoPac->sql().setLine(WS_UNIDADE::LinhaPrimeiros, QStringLiteral("SELECT FIRST 9"));
        throw;
    }
    contaBusca_ = false;
    LeitoPac->close();
    LeitoPac->sql().setLine(WS_UNIDADE::LinhaPrimeiros, QStringLiteral("SELECT FIRST 9"));
    return total;
}

// Expects the condition line and its parameters to be ready. The day is bound at each opening, so
// a dialog left open past midnight moves on to the new date.
void TOcupLeito::AbreLista()
{
    LeitoPac->close();
    LeitoPac->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    LeitoPac->open();
    DBGridPacientes->AjustaAlturaLinhas(48);
    AbreAltasParciais();
}

void TOcupLeito::FormActivate()
{
    xleitoemergencia = ValorParametro("leitoemergencia", "N").trimmed();
    PanelAltas->setVisible(altasparciais == QLatin1String("S"));
    // When the flag is false, this one activation keeps the list as it stands and sets the flag
    // again, so the next one reloads.
    if (recarregar_) {
        // The wards of user.ini [ala] codala, as whole numbers bound one by one.
        alas_.clear();
        if (ValorParametro("AlaPorEstoque", "N").trimmed() == QLatin1String("S") && IniUser)
            alas_ = AlasPermitidas(IniUser->readString(QStringLiteral("ala"), QStringLiteral("codala"), {}));
        condicao_.clear();
        busca_ = QVariant();
        QString linha;
        if (!alas_.isEmpty()) {
            QStringList marcas;
            for (int i = 0; i < alas_.size(); ++i)
                marcas << QStringLiteral(":ALA%1").arg(i);
            // The literal 0 lets rows with ward code 0 through as well. Wards 3 and 7 give "WHERE
            // O.A_ALA IN (:ALA0, :ALA1, 0)", while an empty ward list leaves the line blank and
            // sets no ward condition.
            marcas << QStringLiteral("0");
            linha = QStringLiteral("WHERE O.A_ALA IN (%1)").arg(marcas.join(QStringLiteral(", ")));
        }
        LeitoPac->close();
        LeitoPac->sql().setLine(WS_UNIDADE::LinhaCondicao, linha);
        for (int i = 0; i < alas_.size(); ++i)
            LeitoPac->param(QStringLiteral("ALA%1").arg(i)).setValue(alas_.at(i));
        w_TotalPac->setText(QString::number(ContaInternados()));
        AbreLista();
    } else {
        recarregar_ = true;
    }
    ContaBusca = 0;
    BuscaPendente = false;
    // Signals are held back so that emptying the box is not taken for typing.
    w_Busca->blockSignals(true);
    w_Busca->clear();
    w_Busca->blockSignals(false);
    if (PageControl1->currentWidget() == TabEmergencia)
        AbreEmergencia();
    Timer1->start();
}

// Each change restarts the wait, so a search runs only once typing pauses. Blank text cancels the
// pending search and leaves the list as it is.
void TOcupLeito::w_BuscaChange()
{
    ContaBusca = 0;
    BuscaPendente = true;
    if (w_Busca->text().trimmed().isEmpty())
        BuscaPendente = false;
}

// True tells eventFilter to swallow the key, which keeps Enter from pressing a default button of
// the dialog. Enter lifts the counter to 10, so a pending search runs on the next tick instead of
// after the full wait.
bool TOcupLeito::w_BuscaKeyPress(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        ContaBusca = 10;
        return true;
    }
    if (tecla->key() == Qt::Key_Escape) {
        BotaoFecharClick();
        return true;
    }
    return false;
}

void TOcupLeito::Timer1Timer()
{
    ++ContaBusca;
    if (ContaBusca <= 10 || !BuscaPendente)
        return;
    ContaBusca = 0;
    BuscaPendente = false;
    const QString texto = w_Busca->text();
    if (texto.trimmed().isEmpty())
        return;
    // With the list sorted by name, >= shows the first nine names from the text onward, including
    // ones that do not begin with it. CONTAINING finds the text anywhere in the name, regardless
    // of case.
    QString linha = w_BuscaParcial->isChecked() ? QStringLiteral("P.A_NOME CONTAINING :BUSCA")
                                                : QStringLiteral("P.A_NOME >= :BUSCA");
    // The ward condition is put in front again because the new line replaces the one FormActivate
    // wrote, and the search has to stay within the same wards.
    if (!alas_.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < alas_.size(); ++i)
            marcas << QStringLiteral(":ALA%1").arg(i);
        marcas << QStringLiteral("0");
        linha = QStringLiteral("O.A_ALA IN (%1) AND ").arg(marcas.join(QStringLiteral(", "))) + linha;
    }
    LeitoPac->close();
    LeitoPac->sql().setLine(WS_UNIDADE::LinhaCondicao, QStringLiteral("WHERE ") + linha);
    // BUSCA exists only in the new condition, so it is bound after the line is set.
    LeitoPac->param(QStringLiteral("BUSCA")).setValue(texto);
    for (int i = 0; i < alas_.size(); ++i)
        LeitoPac->param(QStringLiteral("ALA%1").arg(i)).setValue(alas_.at(i));
    AbreLista();
}

void TOcupLeito::LimparConsultaClick()
{
    w_Busca->blockSignals(true);
    w_Busca->clear();
    w_Busca->blockSignals(false);
    BuscaPendente = false;
    recarregar_ = true;
    // FormActivate starts the timer, so its earlier state is noted here and a timer that was
    // stopped is stopped again.
    const bool ativo = Timer1->isActive();
    FormActivate();
    if (!ativo)
        Timer1->stop();
    w_Busca->setFocus();
}

// Up moves the search text to the name before it: with ANA, BRUNO and CARLA in the list, "CARLA"
// becomes "BRUNO". At the first name nothing is found and the text stays. False is returned even
// then, so the grid still handles the arrow itself.
bool TOcupLeito::DBGridPacientesKeyDown(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        EscolheLinha();
        return true;
    }
    if (tecla->key() != Qt::Key_Up)
        return false;
    const QString texto = w_Busca->text();
    if (texto.isEmpty())
        return false;
    TabQ->close();
    TabQ->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    TabQ->param(QStringLiteral("NOME")).setValue(texto);
    TabQ->open();
    const QString anterior = TabQ->isEmpty() ? QString() : TabQ->field(QStringLiteral("A_NOME")).asString().trimmed();
    TabQ->close();
    if (!anterior.isEmpty())
        w_Busca->setText(anterior);
    return false;
}

// A closed or empty list has no row to read. The focus test keeps a reload from overwriting what
// the user is typing in the search box.
void TOcupLeito::xLeitoPacDataChange()
{
    db::DataSet& d = *LeitoPac;
    if (!d.active() || d.isEmpty())
        return;
    w_Temperatura->setText(QString::number(d.field(QStringLiteral("TEMPERATURA")).asFloat(), 'f', 1));
    // Moving in the grid pages the list from the row's name (not in a partial search).
    if (!w_BuscaParcial->isChecked() && DBGridPacientes->hasFocus())
        w_Busca->setText(d.field(QStringLiteral("NOMEPACIENTE")).asString());
}

// The count opens the list without its limit, so the flag spares this work for every row in it.
void TOcupLeito::LeitoPacCalcFields(db::DataSet& d)
{
    // Counting the inpatients reads the rows only, not what each row adds.
    if (contaBusca_)
        return;
    CalculaColunasInternado(d, *Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
}

// A row without CODIGOCPS cannot be chosen, and the dialog then stays open. The timer stops before
// accepting so that a pending search does not reopen the list after the dialog has closed.
void TOcupLeito::EscolheLinha()
{
    db::DataSet& d = *LeitoPac;
    if (!d.active() || d.isEmpty() || d.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    Codigocps = d.field(QStringLiteral("CODIGOCPS")).asFloat();
    Pac = d.field(QStringLiteral("CODIGOPAC")).asFloat();
    Timer1->stop();
    accept();
}

void TOcupLeito::BotaoFecharClick()
{
    Timer1->stop();
    reject();
}

// Only key presses in the search box are intercepted. The event type is checked first, which is
// what makes the cast to QKeyEvent valid.
bool TOcupLeito::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == w_Busca && evento->type() == QEvent::KeyPress)
        return w_BuscaKeyPress(static_cast<QKeyEvent*>(evento));
    return QDialog::eventFilter(objeto, evento);
}
