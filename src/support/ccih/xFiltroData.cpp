/*
 * Builds the filter window and turns its choices into a FiltroCCIH for the two reports. Each
 * choice pairs a lookup with a code edit; the user may fill either one, but Filtro reads just the
 * edits. Showing the window runs Ativa, which refreshes lists and period; the buttons go through
 * Imprime, which calls Filtro, opens one of the reports and prints or previews it. The reports are
 * made when first needed and live as long as the window.
 */
#include "support/ccih/xFiltroData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/ccih/xPeriodoCCIH.h"
#include "support/ccih/xRel_CCIH.h"

namespace {
namespace WS_UNIDADE {

// QPointer turns null when the window is destroyed, for instance along with its parent, so Mostra
// can then make another instead of using a dangling pointer.
QPointer<TFiltroData>& instancia()
{
    static QPointer<TFiltroData> filtro;
    return filtro;
}

// A lookup and its code edit show the same key.
void liga(QComboBox* lista, QLineEdit* codigo)
{
    // `activated` comes from the user's choice and not from setCurrentIndex, so setting the list
    // from the code below does not write back into the edit.
    ui::connect(lista, &QComboBox::activated, lista, [lista, codigo](int) {
        codigo->setText(lista->currentData().toString());
    });
    ui::connect(codigo, &QLineEdit::editingFinished, codigo, [lista, codigo] {
        // An emptied code leaves the list as it is.
        if (codigo->text().trimmed().isEmpty())
            return;
        // A key that is not in the list gives -1 and so clears the selection, while the typed code
        // stays in the edit and is what Filtro will use. Text that is not a number is looked up as
        // 0.
        const int i = lista->findData(codigo->text().trimmed().toInt());
        lista->setCurrentIndex(i);
    });
}

}  // namespace WS_UNIDADE
}  // namespace

TFiltroData* TFiltroData::Instancia()
{
    return WS_UNIDADE::instancia().data();
}

// `dono` becomes the parent just when the window is made; later calls ignore it. Showing a hidden
// window goes through showEvent and so refreshes it, while one that is already visible is merely
// brought to the front with its choices untouched.
TFiltroData& TFiltroData::Mostra(QWidget* dono)
{
    QPointer<TFiltroData>& filtro = WS_UNIDADE::instancia();
    if (!filtro)
        filtro = new TFiltroData(*Dados, dono);
    filtro->show();
    filtro->raise();
    filtro->activateWindow();
    return *filtro;
}

TFiltroData::TFiltroData(TDados& dados, QWidget* parent) : QWidget(parent, Qt::Window), dados_(dados)
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("FiltroData"));
    setWindowTitle(QStringLiteral("Filtro de Data"));
    auto* layout = new QVBoxLayout(this);
    // Builds one "all or one" group and fills the three member pointers passed by reference. The
    // box starts checked and the fields disabled, in step with what `habilita` does on later
    // toggles. The group is returned so that the plans can add their second pair to it.
    const auto grupo = [this, layout](const char* titulo, const char* todos, QCheckBox*& marca, QComboBox*& lista,
                                      QLineEdit*& codigo) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* l = new QHBoxLayout(g);
        marca = new QCheckBox(QString::fromUtf8(todos), g);
        marca->setChecked(true);
        l->addWidget(marca);
        codigo = new QLineEdit(g);
        codigo->setMaximumWidth(80);
        codigo->setEnabled(false);
        // Lets eventFilter catch F1 in this edit.
        codigo->installEventFilter(this);
        lista = new QComboBox(g);
        lista->setEnabled(false);
        l->addWidget(codigo);
        l->addWidget(lista, 1);
        layout->addWidget(g);
        d::liga(lista, codigo);
        return g;
    };
    grupo(" Profissional ", "Todos", TodosProfissionais, Profissional, CodigoProfissional);
    grupo(" MatMed", "Todos ", TodosMatMed, MatMed, CodigoMatMed);
    QGroupBox* convenios = grupo(" Convênios  ", "Todos", TodosConvenios, ConvenioDe, CodigoDe);
    // The cast holds because `grupo` always gives its box a QHBoxLayout.
    auto* lc = static_cast<QHBoxLayout*>(convenios->layout());
    CodigoAte = new QLineEdit(convenios);
    CodigoAte->setMaximumWidth(80);
    CodigoAte->setEnabled(false);
    CodigoAte->installEventFilter(this);
    ConvenioAte = new QComboBox(convenios);
    ConvenioAte->setEnabled(false);
    // Index 1 is just after the check box, so the row reads: all, "De", code, list, "Até", code,
    // list.
    lc->insertWidget(1, new QLabel(QStringLiteral("De"), convenios));
    lc->addWidget(new QLabel(QStringLiteral("Até"), convenios));
    lc->addWidget(CodigoAte);
    lc->addWidget(ConvenioAte, 1);
    d::liga(ConvenioAte, CodigoAte);

    auto* agrupa = new QGroupBox(QStringLiteral(" Agrupar por "), this);
    auto* la = new QHBoxLayout(agrupa);
    AgrupaData = new QRadioButton(QStringLiteral("Data"), agrupa);
    AgrupaMedicos = new QRadioButton(QStringLiteral("Médicos"), agrupa);
    AgrupaAntibioticos = new QRadioButton(QStringLiteral("Antibióticos"), agrupa);
    AgrupaData->setChecked(true);
    for (QRadioButton* r : {AgrupaData, AgrupaMedicos, AgrupaAntibioticos})
        la->addWidget(r);
    layout->addWidget(agrupa);
    Periodo = new TPeriodoCCIH(QStringLiteral(" Data Inicial do Tratamento"), this);
    layout->addWidget(Periodo);

    auto* botoes = new QHBoxLayout;
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Impressora = new QPushButton(QStringLiteral("&Impressora"), this);
    Impressora->setToolTip(QStringLiteral("Direto para Impressora"));
    Tela = new QPushButton(QStringLiteral("&Tela"), this);
    botoes->addStretch(1);
    for (QPushButton* b : {Fechar, Impressora, Tela})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    // The widgets are copied into a vector because the initializer_list's array is gone by the
    // time the box is toggled.
    const auto habilita = [](QCheckBox* marca, std::initializer_list<QWidget*> ws) {
        ui::connect(marca, &QCheckBox::toggled, marca, [ws = std::vector<QWidget*>(ws)](bool todos) {
            for (QWidget* w : ws)
                w->setEnabled(!todos);
        });
    };
    habilita(TodosProfissionais, {Profissional, CodigoProfissional});
    habilita(TodosMatMed, {MatMed, CodigoMatMed});
    habilita(TodosConvenios, {ConvenioDe, CodigoDe, ConvenioAte, CodigoAte});
    // Going back to all plans also restores the full range, so unchecking the box again starts
    // from first to last plan.
    ui::connect(TodosConvenios, &QCheckBox::toggled, this, [this](bool todos) {
        if (todos)
            ResetaConvenios();
    });
    ui::connect(Fechar, &QPushButton::clicked, this, [this] { hide(); });
    ui::connect(Impressora, &QPushButton::clicked, this, [this] { Imprime(true); });
    ui::connect(Tela, &QPushButton::clicked, this, [this] { Imprime(false); });

    // The plans are read once, here, unlike the lists in Ativa. The order by key matters:
    // ResetaConvenios takes the first and last rows as the lowest and highest codes.
    CarregaLista(ConvenioDe, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"));
    CarregaLista(ConvenioAte, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"));
    ResetaConvenios();
}

// Either pointer may still be null if its report was never asked for; deleting null does nothing.
TFiltroData::~TFiltroData()
{
    delete Rel_CCIH;
    delete Rel_CCIH2;
}

// The statement must give an integer key in column 0 and the name in column 1. The key is stored
// as int item data, which is what the findData calls look for. Entries of `valores` are bound by
// parameter name.
void TFiltroData::CarregaLista(QComboBox* lista, const QString& sql, const QVariantMap& valores)
{
    lista->clear();
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    while (q.next())
        lista->addItem(q.value(1).toString(), q.value(0).toInt());
}

// Selects the widest range: with plans 1, 5 and 40 the codes become 1 and 40. With no plans both
// indexes are -1 and both edits are emptied. The edits are set here because setCurrentIndex does
// not trigger the link made by `liga`.
void TFiltroData::ResetaConvenios()
{
    ConvenioDe->setCurrentIndex(ConvenioDe->count() > 0 ? 0 : -1);
    ConvenioAte->setCurrentIndex(ConvenioAte->count() - 1);
    CodigoDe->setText(ConvenioDe->currentData().toString());
    CodigoAte->setText(ConvenioAte->currentData().toString());
}

void TFiltroData::Ativa()
{
    // Active products that are not of the class 99999999.
    CarregaLista(MatMed, QStringLiteral("SELECT CODIGOMM, A_NOME FROM MATMED WHERE COALESCE(A_ATIVO, '') <> 'N' AND "
                                        "COALESCE(A_CODAMB, '') <> '99999999' ORDER BY A_NOME"));
    // Once F1 has narrowed the list to one user, reloading it would bring the others back, so it
    // is skipped.
    if (!property("profissionalEstreito").toBool())
        CarregaLista(Profissional, QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE MEDICO IS NOT NULL "
                                                  "ORDER BY A_NOME"));
    const QDate hoje = QDate::currentDate();
    Periodo->define(hoje, hoje.addDays(30));
}

// Ativa queries the database, so it runs under the guard rather than letting an exception escape
// into Qt's event handling.
void TFiltroData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ui::guarded([this] { Ativa(); });
}

// Fills just the restrictions whose "all" box is unchecked; the others stay unset in `filtro`,
// which the caller should pass fresh. On a false return it may be partly filled and must not be
// used.
bool TFiltroData::Filtro(FiltroCCIH& filtro)
{
    // An empty edit fails too, since toInt rejects it. The message comes from here, so callers
    // just stop.
    const auto numero = [](QLineEdit* e, int& valor) {
        bool ok = false;
        valor = e->text().trimmed().toInt(&ok);
        if (!ok)
            ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(e->text()));
        return ok;
    };
    filtro.inicial = Periodo->inicial();
    filtro.final = Periodo->final();
    int a = 0, b = 0;
    if (!TodosConvenios->isChecked()) {
        // The `||` stops at the first bad code, so the user gets one message and not two.
        if (!numero(CodigoDe, a) || !numero(CodigoAte, b))
            return false;
        filtro.convenios = std::make_pair(a, b);
    }
    if (!TodosMatMed->isChecked()) {
        if (!numero(CodigoMatMed, a))
            return false;
        filtro.produto = a;
    }
    if (!TodosProfissionais->isChecked()) {
        if (!numero(CodigoProfissional, a))
            return false;
        filtro.medico = a;
    }
    filtro.agrupa = AgrupaMedicos->isChecked()        ? FiltroCCIH::Agrupa::Medicos
                    : AgrupaAntibioticos->isChecked() ? FiltroCCIH::Agrupa::Antibioticos
                                                      : FiltroCCIH::Agrupa::Data;
    return true;
}

// The parameter is read on every call, so a change to it takes effect without reopening the
// window. Values other than "S", blank included, select the control list. Abre runs before each
// output because the kept report still holds the previous choices.
void TFiltroData::Imprime(bool diretoImpressora)
{
    FiltroCCIH filtro;
    if (!Filtro(filtro))
        return;
    QString agrupado;
    BuscaParametro(QStringLiteral("CCIH2"), agrupado);
    report::Report* relatorio = nullptr;
    if (agrupado.trimmed() == QLatin1String("S")) {
        if (!Rel_CCIH2)
            Rel_CCIH2 = new TRel_CCIH2(dados_);
        Rel_CCIH2->Abre(filtro);
        relatorio = Rel_CCIH2;
    } else {
        if (!Rel_CCIH)
            Rel_CCIH = new TRel_CCIH(dados_);
        Rel_CCIH->Abre(filtro);
        relatorio = Rel_CCIH;
    }
    if (diretoImpressora)
        relatorio->print();
    else
        relatorio->preview();
}

// Opens the search that belongs to the edit and, when it returns 1, copies the chosen key into
// both edit and list. Both must be set, as neither setText nor setCurrentIndex fires the signals
// that `liga` listens to. Other results leave the choice alone.
void TFiltroData::BuscaF1(QLineEdit* codigo)
{
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
    if (codigo == CodigoMatMed) {
        consulta->Label3->setText(QStringLiteral("MatMed2"));
        if (consulta->ShowMatMed2() == 1) {
            codigo->setText(QString::number(consulta->CodigoMM2()));
            MatMed->setCurrentIndex(MatMed->findData(consulta->CodigoMM2()));
        }
    } else if (codigo == CodigoDe || codigo == CodigoAte) {
        consulta->Label3->setText(QStringLiteral("Convênio"));
        if (consulta->ShowConvenio() == 1) {
            codigo->setText(QString::number(consulta->CodigoConv()));
            QComboBox* lista = codigo == CodigoDe ? ConvenioDe : ConvenioAte;
            lista->setCurrentIndex(lista->findData(consulta->CodigoConv()));
        }
    } else if (codigo == CodigoProfissional) {
        consulta->Label3->setText(QStringLiteral("Usuário"));
        if (consulta->ShowModalParts() == 1) {
            const int usuario = consulta->CodigoUser();
            // The list keeps only the chosen user for the rest of the filter's life.
            setProperty("profissionalEstreito", true);
            // The list has to be reloaded before findData below, so that the chosen user is in it.
            CarregaLista(Profissional, QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                         {{QStringLiteral("CODIGO"), usuario}});
            codigo->setText(QString::number(usuario));
            Profissional->setCurrentIndex(Profissional->findData(usuario));
        }
    }
}

// F1 in one of the four code edits opens its search and is consumed; other events take the normal
// path. A disabled edit gets no key presses, so the search works just when its "all" box is
// unchecked.
bool TFiltroData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        for (QLineEdit* e : {CodigoMatMed, CodigoDe, CodigoAte, CodigoProfissional})
            if (watched == e) {
                ui::guarded([this, e] { BuscaF1(e); });
                return true;
            }
    return QWidget::eventFilter(watched, event);
}
