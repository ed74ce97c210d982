/*
 * Builds one window with two tabs, each holding a period, a filter button, a print button and a
 * read-only grid fed by its own dataset. The constructor only writes the SQL, so a grid stays
 * empty until its filter handler closes the dataset, sets DATA1 and DATA2 from the tab's period
 * and opens it. Printing medicines hands the period to a report that does its own reading, while
 * printing a form depends on the current row of Formularios. Mostra is the way in and keeps the
 * single instance.
 */
#include "support/ccih/xAvisoCCIH.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/ccih/xFicha_CCIH.h"
#include "support/ccih/xListaCCIH.h"
#include "support/ccih/xPeriodoCCIH.h"

namespace {
namespace WS_UNIDADE {

// The QPointer turns null by itself when the window is destroyed, for instance along with its
// owner. Mostra then builds a new window instead of using a dangling pointer.
QPointer<TAvisoCCIH>& instancia()
{
    static QPointer<TAvisoCCIH> aviso;
    return aviso;
}

}  // namespace WS_UNIDADE
}  // namespace

// Null until the first Mostra, and again after the window is destroyed. Asking here does not
// create it.
TAvisoCCIH* TAvisoCCIH::Instancia()
{
    return WS_UNIDADE::instancia().data();
}

TAvisoCCIH& TAvisoCCIH::Mostra(QWidget* dono)
{
    // Held by reference, so the assignment below fills the shared pointer. `dono` counts only when
    // the window is made; later calls ignore it. The global Dados must already exist at that
    // point.
    QPointer<TAvisoCCIH>& aviso = WS_UNIDADE::instancia();
    if (!aviso)
        aviso = new TAvisoCCIH(*Dados, dono);
    aviso->show();
    aviso->raise();
    aviso->activateWindow();
    return *aviso;
}

TAvisoCCIH::TAvisoCCIH(TDados& dados, QWidget* parent) : QWidget(parent, Qt::Window), dados_(dados)
{
    setObjectName(QStringLiteral("AvisoCCIH"));
    setWindowTitle(QStringLiteral("AvisoCCIH"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 480);

    ccih = new db::DataSet(dados.conexoes().Almoxa, dados.conexoes().TransAlmoxa, this);
    ccih->setObjectName(QStringLiteral("ccih"));
    ccih->sql().setLines(SqlMedicamentosCCIH());
    Formularios = new db::DataSet(dados.conexoes().Fatura, dados.conexoes().TransFatura, this);
    Formularios->setObjectName(QStringLiteral("Formularios"));
    // The upper bound is exclusive, so DATA2 has to be the first moment that should not be listed.
    Formularios->sql().setLines({QStringLiteral("SELECT INDICE, CPS, DATA, MEDICOCCIH, NOMEPAC FROM CCIH"),
                                 QStringLiteral("WHERE DATA >= :DATA1 AND DATA < :DATA2"),
                                 QStringLiteral("ORDER BY DATA, INDICE")});
    DataSource1 = new db::DataSource(ccih, this);
    DataSource2 = new db::DataSource(Formularios, this);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);
    // The pointers come in by reference, so each call fills the members of one tab. They have no
    // initial value in the class, so the columns and connections further down must stay after both
    // calls.
    const auto aba = [this](const char* titulo, TPeriodoCCIH*& periodo, QPushButton*& filtrar, QPushButton*& imprimir,
                            const char* textoImprimir, ui::DBGrid*& grade, db::DataSource* fonte) {
        auto* pagina = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(pagina);
        auto* topo = new QHBoxLayout;
        periodo = new TPeriodoCCIH(QString(), pagina);
        topo->addWidget(periodo);
        filtrar = new QPushButton(QStringLiteral("Filtrar"), pagina);
        imprimir = new QPushButton(QString::fromUtf8(textoImprimir), pagina);
        topo->addWidget(filtrar);
        topo->addWidget(imprimir);
        l->addLayout(topo);
        grade = new ui::DBGrid(fonte, pagina);
        grade->setGridReadOnly(true);
        l->addWidget(grade, 1);
        PageControl1->addTab(pagina, QString::fromUtf8(titulo));
        // Yesterday to today until the user chooses.
        const QDate hoje = QDate::currentDate();
        periodo->define(hoje.addDays(-1), hoje);
    };
    aba("Medicamentos Dispensados", PeriodoMedicamentos, FiltrarMedicamentos, ImprimirMedicamentos, "Imprimir ",
        GradeMedicamentos, DataSource1);
    aba("Formulários de Autorização", PeriodoFormularios, FiltrarFormularios, ImprimirFormularios, "Imprimir",
        GradeFormularios, DataSource2);
    GradeMedicamentos->addColumn(QStringLiteral("CODSAIDA"), QStringLiteral("Saída"), 70);
    GradeMedicamentos->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Código Med."), 80);
    GradeMedicamentos->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome"), 300);
    GradeMedicamentos->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 60);
    GradeMedicamentos->addColumn(QStringLiteral("PRESCRICAO"), QStringLiteral("Prescrição"), 80);
    GradeFormularios->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 70);
    GradeFormularios->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    GradeFormularios->addColumn(QStringLiteral("MEDICOCCIH"), QStringLiteral("Médico"), 220);
    GradeFormularios->addColumn(QStringLiteral("NOMEPAC"), QStringLiteral("Paciente"), 260);

    ui::connect(FiltrarMedicamentos, &QPushButton::clicked, this, [this] { FiltrarMedicamentosClick(); });
    ui::connect(FiltrarFormularios, &QPushButton::clicked, this, [this] { FiltrarFormulariosClick(); });
    ui::connect(ImprimirMedicamentos, &QPushButton::clicked, this, [this] { ImprimirMedicamentosClick(); });
    ui::connect(ImprimirFormularios, &QPushButton::clicked, this, [this] { ImprimirFormulariosClick(); });
}

// The two print forms are made without a parent, so they are released here. One that was never
// used is still null, and deleting null does nothing.
TAvisoCCIH::~TAvisoCCIH()
{
    delete ListaCCIH;
    delete Ficha_CCIH;
}

void TAvisoCCIH::FiltrarMedicamentosClick()
{
    ccih->close();
    ccih->param(QStringLiteral("DATA1")).setValue(QDateTime(PeriodoMedicamentos->inicial(), QTime(0, 0)));
    ccih->param(QStringLiteral("DATA2")).setValue(QDateTime(PeriodoMedicamentos->final(), QTime(0, 0)));
    ccih->open();
}

void TAvisoCCIH::FiltrarFormulariosClick()
{
    // Requests stamped during the final day are listed.
    Formularios->close();
    Formularios->param(QStringLiteral("DATA1")).setValue(QDateTime(PeriodoFormularios->inicial(), QTime(0, 0)));
    // With a period ending on 11/03, DATA2 is the start of 12/03, so a request stamped 11/03 15:00
    // is included.
    Formularios->param(QStringLiteral("DATA2")).setValue(PeriodoFormularios->depoisDoFinal());
    Formularios->open();
}

// Reads the period itself, so it works even when the tab was never filtered. Its bounds are
// written as in FiltrarMedicamentosClick; change both together or paper and grid will differ.
void TAvisoCCIH::ImprimirMedicamentosClick()
{
    if (!ListaCCIH)
        ListaCCIH = new TListaCCIH(dados_);
    // The same items as the screen: the items' dates of the tab's period.
    ListaCCIH->Abre(QDateTime(PeriodoMedicamentos->inicial(), QTime(0, 0)),
                    QDateTime(PeriodoMedicamentos->final(), QTime(0, 0)));
    ListaCCIH->preview();
}

void TAvisoCCIH::ImprimirFormulariosClick()
{
    if (!Ficha_CCIH)
        Ficha_CCIH = new TFicha_CCIH(dados_);
    const bool tem = Formularios->active() && !Formularios->isEmpty();
    // The form object is reused, so both values are set on each print, or the previous request's
    // would remain. With no current row it gets 0 and an empty text.
    Ficha_CCIH->INDICE = tem ? Formularios->field(QStringLiteral("INDICE")).asInteger() : 0;
    Ficha_CCIH->varcps = tem ? Formularios->field(QStringLiteral("CPS")).asString() : QString();
    Ficha_CCIH->Mostra(false);
}
