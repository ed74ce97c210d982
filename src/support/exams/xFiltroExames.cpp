/*
 * Collects a report selection on screen and hands it, as one SelecaoListaExames, to a callback
 * that another library assigns. The dialog is built on first use and its pointer kept in
 * instancia, so later openings find the fields as the user left them. Plan, ward and code fields
 * start at the two ends of their ranges; the interval combo, the group buttons and the digit check
 * box then overwrite the dates or codes, and the last action wins. The selection is assembled only
 * in BotaoTelaClick, which reads the fields as they stand and invokes the callback.
 */
#include "support/exams/xFiltroExames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/ArquivosFiltro.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Does not own the dialog: a parent widget deletes it, and the destructor then resets this
// pointer.
TFiltroExames* instancia = nullptr;

// The two masks hold 8 and 10 digits, and FaixaProcedimentos later tells the code forms apart by
// that length.
const QString Mascara8 = QStringLiteral("99.99.999-9");
const QString Mascara10 = QStringLiteral("99.99.99.999-9");

// The text of a masked field includes the separators of its mask, so 02.02.000-0 has to be reduced
// to 02020000 before codes are measured or cut.
QString SemSeparadores(const QLineEdit* e)
{
    QString t = e->text();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t.trimmed();
}

// Each item shows A_NOME and carries the field named by chave as its data, which the dialog later
// reads back as the code. The combo is cleared before lista is tested, so a null list leaves it
// empty instead of keeping old entries.
void Preenche(QComboBox* combo, db::DataSet* lista, const char* chave)
{
    combo->clear();
    if (!lista)
        return;
    if (!lista->active())
        lista->open();
    for (lista->first(); !lista->eof(); lista->next())
        combo->addItem(lista->field(QStringLiteral("A_NOME")).asString(), lista->field(QString::fromLatin1(chave)).value());
    // The data set belongs to TabFiltro, so its cursor is put back on the first row rather than
    // left at the end.
    lista->first();
}

}  // namespace WS_UNIDADE
}  // namespace

// The static starts out empty and is returned by reference, so the same object is assigned by the
// installer, tested as a bool and called.
std::function<void(QWidget*, const SelecaoListaExames&)>& ListaExamesIntercorrencia()
{
    static std::function<void(QWidget*, const SelecaoListaExames&)> gancho;
    return gancho;
}

// Picks the row by group, then the pair by fee table. Group 1 gives 32000000 to 32999999, or
// 04000000 to 04999999 with tabelaSUS. A group outside 0 to 3 yields two empty strings.
QPair<QString, QString> FaixaGrupoPrincipal(int grupo, bool tabelaSUS)
{
    static const char* const faixas[4][2][2] = {
        {{"28000000", "28999999"}, {"02020000", "02999999"}},
        {{"32000000", "32999999"}, {"04000000", "04999999"}},
        {{"33000000", "33999999"}, {"05000000", "05999999"}},
        {{"34000000", "34999999"}, {"06000000", "06999999"}},
    };
    if (grupo < 0 || grupo > 3)
        return {};
    const auto& f = faixas[grupo][tabelaSUS ? 1 : 0];
    return {QString::fromLatin1(f[0]), QString::fromLatin1(f[1])};
}

// The length of de decides for both ends, so the two must come in the same form. Eight digits pass
// unchanged; 0202010015 and 0202019999 lose their first two digits and become 02010015 and
// 02019999.
QPair<QString, QString> FaixaProcedimentos(const QString& de, const QString& ate)
{
    if (de.size() < 9)
        return {de, ate};
    return {de.mid(2, 8), ate.mid(2, 8)};
}

TFiltroExames::TFiltroExames(QWidget* parent) : QDialog(parent)
{
    namespace x = WS_UNIDADE;
    setObjectName(QStringLiteral("FiltroExames"));
    setWindowTitle(QString::fromUtf8("Seleção de Exames de Intercorrência"));
    auto* raiz = new QVBoxLayout(this);

    auto* periodo = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* lp = new QFormLayout(periodo);
    w_Data1 = new QDateEdit(QDate::currentDate(), periodo);
    w_Data2 = new QDateEdit(QDate::currentDate(), periodo);
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    w_Intervalo = new QComboBox(periodo);
    // The position of each item is the period number that w_IntervaloChange passes on, so
    // reordering these texts changes the dates they select.
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QString::fromUtf8("Mês atual"), QString::fromUtf8("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    w_Intervalo->setCurrentIndex(0);
    lp->addRow(QStringLiteral("De"), w_Data1);
    lp->addRow(QStringLiteral("Ate"), w_Data2);
    lp->addRow(QStringLiteral("Intervalo"), w_Intervalo);
    raiz->addWidget(periodo);

    auto* alas = new QGroupBox(QStringLiteral(" Ala "), this);
    auto* la = new QFormLayout(alas);
    w_Ala1 = new QComboBox(alas);
    w_Ala2 = new QComboBox(alas);
    la->addRow(QStringLiteral("De"), w_Ala1);
    la->addRow(QStringLiteral("Ate"), w_Ala2);
    raiz->addWidget(alas);

    auto* convenio = new QGroupBox(QString::fromUtf8(" Convênio "), this);
    auto* lc = new QFormLayout(convenio);
    w_Convenio1 = new QLineEdit(convenio);
    w_Convenio2 = new QLineEdit(convenio);
    w_NomeConvenio1 = new QComboBox(convenio);
    w_NomeConvenio2 = new QComboBox(convenio);
    for (auto [codigo, nome, rotulo] :
         {std::tuple{w_Convenio1, w_NomeConvenio1, "De"}, std::tuple{w_Convenio2, w_NomeConvenio2, "Ate"}}) {
        auto* linha = new QHBoxLayout;
        codigo->setMaximumWidth(70);
        linha->addWidget(codigo);
        linha->addWidget(nome, 1);
        lc->addRow(QString::fromLatin1(rotulo), linha);
        // The filter lets the dialog see F1 before the code field does.
        codigo->installEventFilter(this);
        ui::connect(codigo, &QLineEdit::editingFinished, this, [this, codigo, nome] { w_ConvenioExit(codigo, nome); });
        // The activated signal comes only from a choice by the user, so setCurrentIndex calls in
        // carregaListas and w_ConvenioExit do not write back into the code field.
        ui::connect(nome, &QComboBox::activated, this, [codigo, nome] {
            if (nome->currentIndex() >= 0)
                codigo->setText(nome->currentData().toString());
        });
    }
    raiz->addWidget(convenio);

    auto* tipos = new QGroupBox(QStringLiteral(" Tipo de Procedimentos"), this);
    auto* lt = new QVBoxLayout(tipos);
    auto* grupos = new QGroupBox(QStringLiteral(" Grupos Principais "), tipos);
    auto* lg = new QGridLayout(grupos);
    GruposPrincipais = new QButtonGroup(this);
    const char* const nomes[] = {"Laboratório", "Radiologia", "Ultrasonografia", "Tomografia"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(nomes[i]), grupos);
        // The button id doubles as the row index in FaixaGrupoPrincipal, so it must follow the
        // order of nomes.
        GruposPrincipais->addButton(r, i);
        lg->addWidget(r, i / 2, i % 2);
    }
    lt->addWidget(grupos);
    raiz->addWidget(tipos);

    auto* codigos = new QGroupBox(QString::fromUtf8(" Cód AMB "), this);
    auto* lcod = new QHBoxLayout(codigos);
    w_CodAmb1 = new QLineEdit(codigos);
    w_CodAmb2 = new QLineEdit(codigos);
    DezDigitos = new QCheckBox(QStringLiteral("10 Digitos"), codigos);
    Todos = new QCheckBox(QStringLiteral("Todos"), codigos);
    Todos->setChecked(true);
    lcod->addWidget(new QLabel(QStringLiteral("De"), codigos));
    lcod->addWidget(w_CodAmb1);
    lcod->addWidget(new QLabel(QString::fromUtf8("até"), codigos));
    lcod->addWidget(w_CodAmb2);
    lcod->addWidget(DezDigitos);
    lcod->addWidget(Todos);
    raiz->addWidget(codigos);
    // The mask is set before the text so that the digits are laid into it: 99999999 shows as
    // 99.99.999-9.
    for (QLineEdit* e : {w_CodAmb1, w_CodAmb2})
        e->setInputMask(x::Mascara8);
    w_CodAmb1->setText(QStringLiteral("00000000"));
    w_CodAmb2->setText(QStringLiteral("99999999"));

    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // With auto-default off, a focused button does not claim Enter for itself as a dialog's
    // default button would, which suits the focus movement in keyPressEvent.
    for (QPushButton* b : {BotaoTela, BotaoImpressora, BotaoFechar})
        b->setAutoDefault(false);
    botoes->addWidget(BotaoTela);
    botoes->addWidget(BotaoImpressora);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);
    // The list is another library's: without it the dialog previews nothing.
    BotaoTela->setEnabled(bool(ListaExamesIntercorrencia()));

    ui::connect(w_Intervalo, &QComboBox::activated, this, [this] { w_IntervaloChange(); });
    ui::connect(GruposPrincipais, &QButtonGroup::idClicked, this, [this](int id) { GruposPrincipaisClick(id); });
    ui::connect(DezDigitos, &QCheckBox::clicked, this, [this] { DezDigitosClick(); });
    ui::connect(BotaoTela, &QPushButton::clicked, this, [this] { BotaoTelaClick(); });
    ui::connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last because it writes to combos and code fields that must already exist.
    carregaListas();
}

// Without this reset, Opcao24Click would reuse a dialog already deleted by its parent. The
// comparison keeps the destruction of another instance from clearing the pointer.
TFiltroExames::~TFiltroExames()
{
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

TFiltroExames* TFiltroExames::Instancia()
{
    return WS_UNIDADE::instancia;
}

// The owner counts only on the first call, when it becomes the parent; later calls reuse the
// existing dialog and its contents, including the lists loaded at construction.
void TFiltroExames::Opcao24Click(QWidget* dono)
{
    auto*& f = WS_UNIDADE::instancia;
    if (!f)
        f = new TFiltroExames(dono);
    // Tested again at each opening, since the callback may have been assigned after the dialog was
    // built.
    f->BotaoTela->setEnabled(bool(ListaExamesIntercorrencia()));
    ui::Modal::exec(*f);
}

// The "De" side selects the first entry and the "Ate" side the last, so the initial ranges span
// the lists in the order their data sets deliver them. A null TabFiltro gives empty combos and
// empty plan codes.
void TFiltroExames::carregaListas()
{
    namespace x = WS_UNIDADE;
    x::Preenche(w_Ala1, TabFiltro ? TabFiltro->Ala1 : nullptr, "A_ALA");
    x::Preenche(w_Ala2, TabFiltro ? TabFiltro->Ala2 : nullptr, "A_ALA");
    x::Preenche(w_NomeConvenio1, TabFiltro ? TabFiltro->Convenio1 : nullptr, "CONVENIO");
    x::Preenche(w_NomeConvenio2, TabFiltro ? TabFiltro->Convenio2 : nullptr, "CONVENIO");
    w_Ala1->setCurrentIndex(w_Ala1->count() ? 0 : -1);
    // With an empty combo this is index -1, which Qt takes as no selection.
    w_Ala2->setCurrentIndex(w_Ala2->count() - 1);
    w_NomeConvenio1->setCurrentIndex(w_NomeConvenio1->count() ? 0 : -1);
    w_NomeConvenio2->setCurrentIndex(w_NomeConvenio2->count() - 1);
    w_Convenio1->setText(w_NomeConvenio1->currentIndex() >= 0 ? w_NomeConvenio1->currentData().toString() : QString());
    w_Convenio2->setText(w_NomeConvenio2->currentIndex() >= 0 ? w_NomeConvenio2->currentData().toString() : QString());
}

// Takes F1 in either plan code field and opens the plan search for that side, pairing the field
// with its own name combo. Returning true stops the key there; other events continue to QDialog.
bool TFiltroExames::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        if (objeto == w_Convenio1 || objeto == w_Convenio2) {
            const bool de = objeto == w_Convenio1;
            w_ConvenioF1(de ? w_Convenio1 : w_Convenio2, de ? w_NomeConvenio1 : w_NomeConvenio2);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFiltroExames::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves to the next control, as in the other filters.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Returning before QDialog sees the key also keeps Enter from pressing a default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFiltroExames::w_IntervaloChange()
{
    const int i = w_Intervalo->currentIndex();
    if (i < 0)
        return;
    // Both dates are replaced together, discarding whatever was typed; editing a date afterwards
    // does not change the combo.
    w_Data1->setDate(InicioPeriodo(i));
    w_Data2->setDate(FimPeriodo(i));
}

// Moves the name combo to the typed code. The comparison is textual, so "01" does not find "1". An
// empty or unknown code leaves the combo where it was, and the typed text remains what the
// selection uses.
void TFiltroExames::w_ConvenioExit(QLineEdit* codigo, QComboBox* nome)
{
    const QString c = codigo->text().trimmed();
    if (c.isEmpty())
        return;
    for (int i = 0; i < nome->count(); ++i)
        if (nome->itemData(i).toString() == c) {
            nome->setCurrentIndex(i);
            return;
        }
}

void TFiltroExames::w_ConvenioF1(QLineEdit* codigo, QComboBox* nome)
{
    if (!Consulta)
        return;
    Consulta->Label3->setText(QString::fromUtf8("Convênio"));
    if (Consulta->ShowConvenio() == 1) {
        codigo->setText(QString::number(Consulta->CodigoConv()));
        // Setting the text from code does not emit editingFinished, so the name is brought into
        // line by a direct call.
        w_ConvenioExit(codigo, nome);
    }
}

// The fee table is judged at the moment of the click: a plan code changed afterwards does not
// alter the range until a group is clicked again. Plan "1" with "Tomografia" gives 06000000 to
// 06999999.
void TFiltroExames::GruposPrincipaisClick(int grupo)
{
    const auto [de, ate] = FaixaGrupoPrincipal(grupo, w_Convenio1->text() == QLatin1String("1"));
    w_CodAmb1->setText(de);
    w_CodAmb2->setText(ate);
}

// Switching the digit count resets both ends to the full range, so a range set by a group button
// is lost.
void TFiltroExames::DezDigitosClick()
{
    namespace x = WS_UNIDADE;
    const bool dez = DezDigitos->isChecked();
    // The masks must change before the new texts go in; ten digits would not fit the eight-digit
    // mask.
    for (QLineEdit* e : {w_CodAmb1, w_CodAmb2})
        e->setInputMask(dez ? x::Mascara10 : x::Mascara8);
    w_CodAmb1->setText(dez ? QStringLiteral("0000000000") : QStringLiteral("00000000"));
    w_CodAmb2->setText(dez ? QStringLiteral("9999999999") : QStringLiteral("99999999"));
}

QString TFiltroExames::CodigoDe() const
{
    return WS_UNIDADE::SemSeparadores(w_CodAmb1);
}

QString TFiltroExames::CodigoAte() const
{
    return WS_UNIDADE::SemSeparadores(w_CodAmb2);
}

// Reads the widgets directly, so the result reflects their contents at the click. The plan codes
// come from the text fields, not from the name combos, while the wards come from the data of their
// combos.
void TFiltroExames::BotaoTelaClick()
{
    if (!ListaExamesIntercorrencia())
        return;
    SelecaoListaExames s;
    // Whole days are covered: the first starts at 00:00 and the last runs to 23:59.
    s.inicio = QDateTime(w_Data1->date(), QTime(0, 0));
    s.fim = QDateTime(w_Data2->date(), QTime(23, 59));
    s.convenio1 = w_Convenio1->text();
    s.convenio2 = w_Convenio2->text();
    // Separators are removed before the cut to eight digits, because FaixaProcedimentos counts
    // characters. The full ten-digit range thus ends up as 00000000 to 99999999.
    const auto [de, ate] = FaixaProcedimentos(CodigoDe(), CodigoAte());
    s.codigo1 = de;
    s.codigo2 = ate;
    // A combo without a selection gives an empty ward code.
    s.ala1 = w_Ala1->currentIndex() >= 0 ? w_Ala1->currentData().toString() : QString();
    s.ala2 = w_Ala2->currentIndex() >= 0 ? w_Ala2->currentData().toString() : QString();
    s.w_DataInicial = w_Data1->date().toString(QStringLiteral("dd/MM/yyyy"));
    s.w_DataFinal = w_Data2->date().toString(QStringLiteral("dd/MM/yyyy"));
    s.w_Conta1 = s.convenio1;
    s.w_Conta2 = s.convenio2;
    ListaExamesIntercorrencia()(this, s);
}
