/*
 * Builds one dialog holding a frame for each filter a report can ask for, shows only those the
 * report names, and turns the choices into query parameters and printable lines. The constructor
 * creates the widgets, fills the lists from the database and links code boxes, lists and "all"
 * checks. Prepara then records the wanted names in usados_ and sets visibility from them, and
 * Aplica reads the same set to decide what to bind and describe. Prepara must therefore run before
 * the dialog is shown and before Aplica. A parameter name is the key that ties Parametros, the
 * tables in Prepara and the calls in Aplica together, so it must be spelled alike in them.
 */
#include "tools/xFiltroDinamico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/xClasseRisco.h"
#include "data/xDados.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The widget is created without a parent and gets one when it is added to a frame's layout. The
// minimum length keeps a usable width even while the list is empty.
QComboBox* lista(const char* nome)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(24);
    return c;
}

QLineEdit* edicao(const char* nome, int caracteres = 8)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    // The width allows two digits more than asked plus 12 pixels: with the default 8 and digits 9
    // pixels wide, 10 * 9 + 12 = 102. It limits only the size on screen, not how much can be
    // typed.
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('9')) * (caracteres + 2) + 12);
    return e;
}

QGroupBox* quadro(const QString& titulo, const char* nome)
{
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// The rows of a code table into a list: the name shown, the code as the item's data.
void preenche(QComboBox* c, db::Database* banco, const QString& sql)
{
    // Clearing comes before the null test, so without a database the list ends empty instead of
    // keeping old rows.
    c->clear();
    if (!banco)
        return;
    db::Statement st(*banco);
    st.setSql(sql);
    st.execute();
    // Columns are read by position: a query passed here must select the code first and the name
    // second.
    while (st.next())
        c->addItem(st.value(1).toString().trimmed(), st.value(0));
}

// Selects the row whose code is `codigo`; false (selection unchanged) when none has it.
bool seleciona(QComboBox* c, const QVariant& codigo)
{
    // Both sides are compared as trimmed text, so a numeric 12 matches a code stored as "12 " but
    // not "012". With duplicates the first row wins.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toString().trimmed() == codigo.toString().trimmed()) {
            c->setCurrentIndex(i);
            return true;
        }
    return false;
}

QString codigoDe(const QComboBox* c)
{
    // An empty list or a cleared selection gives an empty string, so callers need no test of their
    // own.
    return c->currentIndex() < 0 ? QString() : c->currentData().toString().trimmed();
}

// The whole number typed in a code box, or the conversion error in the users' words.
int inteiroDe(const QLineEdit* e)
{
    bool ok = false;
    // toInt reports failure for an empty text, for "7.5" and for a number beyond the int range, so
    // each of these reaches the message below.
    const int n = e->text().trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error,
                            QStringLiteral("'%1' não é um valor inteiro válido").arg(e->text().trimmed()));
    return n;
}

// A start and an end: "Rótulo: início até fim" on one line; an end without its start
// on its own line as "Rótulo: até fim".
void faixa(QStringList& linhas, bool temInicio, bool temFim, const QString& rotulo, const QString& inicio,
           const QString& fim)
{
    // With start 1 and end 20, "Médico: " becomes "Médico: 1 até 20"; with only the end in use it
    // becomes "Médico: até 20". With neither, nothing is added.
    if (temInicio)
        linhas << rotulo + inicio;
    if (!temFim)
        return;
    // last() is the line appended above in this same call, which is why the end may be joined to
    // it only when there is a start.
    if (temInicio)
        linhas.last() += QStringLiteral(" até ") + fim;
    else
        linhas << rotulo + QStringLiteral("até ") + fim;
}

QString semPontos(const QString& mascarado)
{
    QString s;
    for (QChar ch : mascarado)
        if (ch.isDigit())
            s += ch;
    return s;
}

}  // namespace WS_UNIDADE
}  // namespace

// The catalogue of parameter names this dialog answers to, in upper case because UsaAlgum converts
// its input before comparing. The static list is built on the first call, and the returned
// reference stays valid afterwards.
const QStringList& TFiltroDinamico::Parametros()
{
    static const QStringList nomes{
        QStringLiteral("MEDICO1"),       QStringLiteral("MEDICO2"),       QStringLiteral("GRUPO1"),
        QStringLiteral("CONVENIO1"),     QStringLiteral("CONVENIO2"),     QStringLiteral("ESPECIALIDADE1"),
        QStringLiteral("CODIGOAMB1"),    QStringLiteral("CODIGOAMB2"),    QStringLiteral("TIPOATEND"),
        QStringLiteral("DATA1"),         QStringLiteral("DATA2"),         QStringLiteral("USUARIO"),
        QStringLiteral("SUBGRUPO1"),     QStringLiteral("SUBGRUPO2"),     QStringLiteral("VALOR"),
        QStringLiteral("CREMEB1"),       QStringLiteral("CREMEB2"),       QStringLiteral("GRUPOSUS1"),
        QStringLiteral("GRUPOSUS2"),     QStringLiteral("PLANO1"),        QStringLiteral("UNIDADENEGOCIO1"),
        QStringLiteral("COR"),           QStringLiteral("ALAS1"),         QStringLiteral("ALAS2")};
    return nomes;
}

// One known name is enough for true; an empty list gives false. Case does not matter in the names
// passed in.
bool TFiltroDinamico::UsaAlgum(const QStringList& nomes)
{
    for (const QString& n : nomes)
        if (Parametros().contains(n.toUpper()))
            return true;
    return false;
}

// Frames stack from top to bottom in the order they are added to corpo. The two calls at the end
// must stay last: they dereference widgets created throughout this body, and ligaCodigos finds its
// targets among the dialog's children, which requires them to be placed in their frames already.
TFiltroDinamico::TFiltroDinamico(QWidget* parent) : QDialog(parent)
{
    namespace x = WS_UNIDADE;
    setObjectName(QStringLiteral("FiltroDinamico"));
    setWindowTitle(QStringLiteral("Filtro Dinâmico"));
    auto* corpo = new QVBoxLayout(this);
    // Lays out a start and end pair as two rows: label in column 0, code box in column 1, list in
    // column 2. Prepara looks up columns 0 and 2 by position to hide the labels, so these places
    // must not change on their own.
    auto faixaDe = [&](QGroupBox* g, QComboBox* l1, QLineEdit* e1, QComboBox* l2, QLineEdit* e2, const QString& de,
                       const QString& ate) {
        auto* grade = new QGridLayout(g);
        auto* r1 = new QLabel(de);
        r1->setObjectName(g->objectName() + QStringLiteral("De"));
        auto* r2 = new QLabel(ate);
        r2->setObjectName(g->objectName() + QStringLiteral("Ate"));
        grade->addWidget(r1, 0, 0);
        grade->addWidget(e1, 0, 1);
        grade->addWidget(l1, 0, 2);
        grade->addWidget(r2, 1, 0);
        grade->addWidget(e2, 1, 1);
        grade->addWidget(l2, 1, 2);
        corpo->addWidget(g);
    };

    FrameProfissional = x::quadro(QStringLiteral(" Profissional "), "FrameProfissional");
    w_Medico1 = x::lista("w_Medico1");
    w_Medico2 = x::lista("w_Medico2");
    x_med1 = x::edicao("x_med1");
    x_Med2 = x::edicao("x_Med2");
    faixaDe(FrameProfissional, w_Medico1, x_med1, w_Medico2, x_Med2, QStringLiteral("De"), QStringLiteral("Até"));

    FrameGrupo = x::quadro(QStringLiteral(" Grupo Profissional "), "FrameGrupo");
    x_Grupo = x::lista("x_Grupo");
    (new QHBoxLayout(FrameGrupo))->addWidget(x_Grupo);
    corpo->addWidget(FrameGrupo);

    FrameConvenio = x::quadro(QStringLiteral(" Convênio "), "FrameConvenio");
    w_Convenio1 = x::lista("w_Convenio1");
    w_Convenio2 = x::lista("w_Convenio2");
    edConvenio1 = x::edicao("edConvenio1");
    edConvenio2 = x::edicao("edConvenio2");
    faixaDe(FrameConvenio, w_Convenio1, edConvenio1, w_Convenio2, edConvenio2, QStringLiteral("De"),
            QStringLiteral("Até"));
    CheckConvenio = new QCheckBox(QStringLiteral("Todos"), FrameConvenio);
    CheckConvenio->setObjectName(QStringLiteral("CheckConvenio"));
    // The cast holds because faixaDe gave this frame a QGridLayout; column 3 is the first one it
    // leaves free.
    static_cast<QGridLayout*>(FrameConvenio->layout())->addWidget(CheckConvenio, 0, 3);

    FrameEspecialidade = x::quadro(QStringLiteral(" Especialidade "), "FrameEspecialidade");
    x_Especialidade = x::lista("x_Especialidade");
    CheckEspecialidade = new QCheckBox(QStringLiteral("Todas"));
    CheckEspecialidade->setObjectName(QStringLiteral("CheckEspecialidade"));
    auto* esp = new QHBoxLayout(FrameEspecialidade);
    esp->addWidget(x_Especialidade);
    esp->addWidget(CheckEspecialidade);
    corpo->addWidget(FrameEspecialidade);

    FrameProcedimento = x::quadro(QStringLiteral(" Procedimento "), "FrameProcedimento");
    // The mask set below has eight digits and three dots, hence a width of 11 characters.
    Procedimento1 = x::edicao("Procedimento1", 11);
    Procedimento2 = x::edicao("Procedimento2", 11);
    for (QLineEdit* e : {Procedimento1, Procedimento2})
        e->setInputMask(QStringLiteral("99.99.999.9;_"));
    GrupoSUS1 = x::edicao("GrupoSUS1", 2);
    GrupoSUS2 = x::edicao("GrupoSUS2", 2);
    for (QLineEdit* e : {GrupoSUS1, GrupoSUS2})
        e->setInputMask(QStringLiteral("99;_"));
    CheckProcedimento = new QCheckBox(QStringLiteral("Todos"));
    CheckProcedimento->setObjectName(QStringLiteral("CheckProcedimento"));
    {
        auto* g = new QGridLayout(FrameProcedimento);
        g->addWidget(new QLabel(QStringLiteral("De")), 0, 0);
        g->addWidget(Procedimento1, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Ate")), 0, 2);
        g->addWidget(Procedimento2, 0, 3);
        g->addWidget(CheckProcedimento, 0, 4);
        g->addWidget(new QLabel(QStringLiteral("Grupo SUS")), 1, 0);
        g->addWidget(GrupoSUS1, 1, 1);
        g->addWidget(GrupoSUS2, 1, 3);
        corpo->addWidget(FrameProcedimento);
    }

    FrameTipo = x::quadro(QStringLiteral(" Tipo de Atendimento "), "FrameTipo");
    clbTipo = new QListWidget;
    clbTipo->setObjectName(QStringLiteral("clbTipo"));
    clbTipo->setMaximumHeight(90);
    (new QVBoxLayout(FrameTipo))->addWidget(clbTipo);
    corpo->addWidget(FrameTipo);

    FrameData = x::quadro(QStringLiteral(" Intervalo de Data "), "FrameData");
    w_Data1 = new QDateEdit(QDate::currentDate());
    w_Data1->setObjectName(QStringLiteral("w_Data1"));
    w_Data2 = new QDateEdit(QDate::currentDate());
    w_Data2->setObjectName(QStringLiteral("w_Data2"));
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    Intervalo = x::lista("Intervalo");
    Intervalo->setMinimumContentsLength(14);
    // The position of each entry is what ligaCodigos passes to InicioPeriodo and FimPeriodo, 0 for
    // "Hoje" up to 5 for "Ultimos 30 dias", so reordering the texts would select the wrong dates.
    Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // addItems makes the first entry current. Clearing it leaves the list blank until a period is
    // picked.
    Intervalo->setCurrentIndex(-1);
    {
        auto* l = new QHBoxLayout(FrameData);
        l->addWidget(new QLabel(QStringLiteral("De")));
        l->addWidget(w_Data1);
        l->addWidget(new QLabel(QStringLiteral("Ate")));
        l->addWidget(w_Data2);
        l->addWidget(new QLabel(QStringLiteral("Intervalo")));
        l->addWidget(Intervalo);
        corpo->addWidget(FrameData);
    }

    FrameUsuario = x::quadro(QStringLiteral("Usuário"), "FrameUsuario");
    Usuario = x::lista("Usuario");
    (new QHBoxLayout(FrameUsuario))->addWidget(Usuario);
    corpo->addWidget(FrameUsuario);

    FrameSubGrupo = x::quadro(QStringLiteral(" Grupo de Produtos "), "FrameSubGrupo");
    w_SubGrupo1 = x::lista("w_SubGrupo1");
    w_SubGrupo2 = x::lista("w_SubGrupo2");
    edsubgrupo1 = x::edicao("edsubgrupo1");
    edsubgrupo2 = x::edicao("edsubgrupo2");
    faixaDe(FrameSubGrupo, w_SubGrupo1, edsubgrupo1, w_SubGrupo2, edsubgrupo2, QStringLiteral("Inicial"),
            QStringLiteral("Final"));

    FrameValor = x::quadro(QStringLiteral("Valor Especifico "), "FrameValor");
    edValor = x::edicao("edValor", 20);
    (new QHBoxLayout(FrameValor))->addWidget(edValor);
    corpo->addWidget(FrameValor);

    FrameCremeb = x::quadro(QStringLiteral(" Cremeb Solicitante"), "FrameCremeb");
    x_Cremeb1 = x::edicao("x_Cremeb1", 12);
    x_Cremeb2 = x::edicao("x_Cremeb2", 12);
    {
        auto* l = new QHBoxLayout(FrameCremeb);
        l->addWidget(new QLabel(QStringLiteral("De")));
        l->addWidget(x_Cremeb1);
        l->addWidget(new QLabel(QStringLiteral("Ate")));
        l->addWidget(x_Cremeb2);
        corpo->addWidget(FrameCremeb);
    }

    FramePlano = x::quadro(QStringLiteral(" Plano "), "FramePlano");
    x_Plano = x::lista("x_Plano");
    (new QHBoxLayout(FramePlano))->addWidget(x_Plano);
    corpo->addWidget(FramePlano);

    FrameUnidade = x::quadro(QStringLiteral("Unidade de Negócio"), "FrameUnidade");
    w_Unidade1 = x::lista("w_Unidade1");
    x_Unidade1 = x::edicao("x_Unidade1");
    CheckUnidade = new QCheckBox(QStringLiteral("Todas"));
    CheckUnidade->setObjectName(QStringLiteral("CheckUnidade"));
    // No slot is connected yet, so this check does not disable the unit's box and list;
    // ligaCodigos makes up for it at its end.
    CheckUnidade->setChecked(true);
    {
        auto* l = new QHBoxLayout(FrameUnidade);
        l->addWidget(x_Unidade1);
        l->addWidget(w_Unidade1);
        l->addWidget(CheckUnidade);
        corpo->addWidget(FrameUnidade);
    }

    FrameCor = x::quadro(QStringLiteral("Classificação de Risco"), "FrameCor");
    x_Cor = x::lista("x_Cor");
    (new QHBoxLayout(FrameCor))->addWidget(x_Cor);
    corpo->addWidget(FrameCor);

    FrameAlas = x::quadro(QStringLiteral(" Ala "), "FrameAlas");
    w_alas1 = x::lista("w_alas1");
    w_alas2 = x::lista("w_alas2");
    CheckAlas = new QCheckBox(QStringLiteral("Todos"));
    CheckAlas->setObjectName(QStringLiteral("CheckAlas"));
    {
        auto* l = new QGridLayout(FrameAlas);
        l->addWidget(new QLabel(QStringLiteral("De")), 0, 0);
        l->addWidget(w_alas1, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Até")), 1, 0);
        l->addWidget(w_alas2, 1, 1);
        l->addWidget(CheckAlas, 0, 2);
        corpo->addWidget(FrameAlas);
    }

    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"));
    BotaoTela->setObjectName(QStringLiteral("BotaoTela"));
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"));
    BotaoImpressora->setObjectName(QStringLiteral("BotaoImpressora"));
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"));
    BotaoFechar->setObjectName(QStringLiteral("BotaoFechar"));
    botoes->addStretch();
    for (QPushButton* b : {BotaoTela, BotaoImpressora, BotaoFechar}) {
        // In a QDialog an auto-default button is pressed by Enter. Here Enter moves to the next
        // field, so that behaviour is switched off.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    corpo->addLayout(botoes);
    // Both output buttons accept the dialog, so its result code tells confirmation from cancelling
    // but not screen from printer.
    connect(BotaoTela, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotaoImpressora, &QPushButton::clicked, this, &QDialog::accept);
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);

    preencheListas();
    ligaCodigos();
}

// Loads the lists once, when the dialog is built, and sets the starting ranges. Without Dados the
// connection is null and the lists stay empty. The product groups are left out here because they
// come from another database, and Prepara loads them when needed.
void TFiltroDinamico::preencheListas()
{
    namespace x = WS_UNIDADE;
    db::Database* fatura = Dados ? Dados->conexoes().Fatura : nullptr;
    // The lists that form a range are ordered by code, so that their first and last rows are also
    // the lowest and highest codes; lists with a single choice are mostly ordered by name.
    x::preenche(w_Medico1, fatura, QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS ORDER BY A_MEDICOS"));
    x::preenche(w_Medico2, fatura, QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS ORDER BY A_MEDICOS"));
    x::preenche(x_Grupo, fatura, QStringLiteral("SELECT A_GRUPOM, A_NOMEGRUPO FROM GRUPOMED ORDER BY A_NOMEGRUPO"));
    x::preenche(w_Convenio1, fatura, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"));
    x::preenche(w_Convenio2, fatura, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO ORDER BY CONVENIO"));
    x::preenche(x_Especialidade, fatura, QStringLiteral("SELECT CODESP, NOME FROM ESPECIALIDADE ORDER BY NOME"));
    x::preenche(Usuario, fatura, QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS ORDER BY A_NOME"));
    x::preenche(x_Plano, fatura, QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONVPLANO ORDER BY DESCRICAO"));
    x::preenche(w_Unidade1, fatura,
                QStringLiteral("SELECT CODIGO, NOME FROM UNIDADENEGOCIO WHERE ATIVO = 'S' OR ATIVO IS NULL ORDER BY CODIGO"));
    x::preenche(x_Cor, fatura, QStringLiteral("SELECT CODIGO, NOME FROM JUNK ORDER BY NOME"));
    x::preenche(w_alas1, fatura, QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS ORDER BY A_ALA"));
    x::preenche(w_alas2, fatura, QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS ORDER BY A_ALA"));
    // A temporary combo box lets the check list reuse preenche; only the texts are carried over,
    // and the box goes away at the end of the function.
    QComboBox tipos;
    x::preenche(&tipos, fatura,
                QStringLiteral("SELECT TIPO, DESCRICAO FROM TIPO WHERE ATIVO = 'S' OR ATIVO IS NULL ORDER BY TIPO"));
    for (int i = 0; i < tipos.count(); ++i) {
        auto* item = new QListWidgetItem(tipos.itemText(i), clbTipo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws an item's check box only once a check state has been set, so this line is
        // needed even though the state is unchecked.
        item->setCheckState(Qt::Unchecked);
    }
    // The ranges start on the first and end on the last row of their lists.
    w_Medico2->setCurrentIndex(w_Medico2->count() - 1);
    w_Convenio2->setCurrentIndex(w_Convenio2->count() - 1);
    w_alas2->setCurrentIndex(w_alas2->count() - 1);
    // Setting an index in code does not emit activated, and ligaCodigos has not run yet either, so
    // the boxes are brought into line with their lists by hand.
    x_med1->setText(x::codigoDe(w_Medico1));
    x_Med2->setText(x::codigoDe(w_Medico2));
    edConvenio1->setText(x::codigoDe(w_Convenio1));
    edConvenio2->setText(x::codigoDe(w_Convenio2));
    x_Unidade1->setText(x::codigoDe(w_Unidade1));
    Procedimento1->setText(QStringLiteral("00000000"));
    Procedimento2->setText(QStringLiteral("99999999"));
    GrupoSUS1->setText(QStringLiteral("00"));
    GrupoSUS2->setText(QStringLiteral("99"));
}

// Connects each code box with its list, the "all" checks with what they disable, and the period
// list with the dates, then installs the key filter. It runs once from the constructor; a second
// run would double the connections.
void TFiltroDinamico::ligaCodigos()
{
    namespace x = WS_UNIDADE;
    // A pick writes its code into the box beside the list; leaving the box selects the
    // row of the typed code.
    const struct {
        QComboBox* lista;
        QLineEdit* edit;
        bool vazioErra;   // an empty box is a conversion error, not "no change"
    } pares[] = {{w_Medico1, x_med1, true},       {w_Medico2, x_Med2, true},
                 {w_Convenio1, edConvenio1, false}, {w_Convenio2, edConvenio2, false},
                 {w_Unidade1, x_Unidade1, true},  {w_SubGrupo1, edsubgrupo1, false},
                 {w_SubGrupo2, edsubgrupo2, false}};
    for (const auto& p : pares) {
        QComboBox* l = p.lista;
        QLineEdit* e = p.edit;
        // activated is emitted for the user's own picks and not for setCurrentIndex, so a
        // selection made by seleciona does not come back here and overwrite the box.
        connect(l, &QComboBox::activated, this, [l, e] { e->setText(x::codigoDe(l)); });
        // The flag is copied because pares is a local array that no longer exists when the slot
        // runs; the two pointers are captured by value for the same reason.
        const bool vazioErra = p.vazioErra;
        connect(e, &QLineEdit::editingFinished, this, [l, e, vazioErra] {
            // For the insurers and product groups an emptied box keeps the list's current row. For
            // the others the empty text goes on to inteiroDe and its error message.
            if (!vazioErra && e->text().trimmed().isEmpty())
                return;
            // A code found in the list selects its row: typing 12 selects the row whose data is
            // 12. An unknown code leaves the selection as it was. Aplica takes the bound value
            // from the list, not from the box.
            ui::guarded([&] { x::seleciona(l, x::inteiroDe(e)); });
        });
    }
    connect(CheckEspecialidade, &QCheckBox::toggled, x_Especialidade, &QWidget::setDisabled);
    connect(CheckUnidade, &QCheckBox::toggled, this, [this](bool todas) {
        x_Unidade1->setDisabled(todas);
        w_Unidade1->setDisabled(todas);
    });
    connect(CheckAlas, &QCheckBox::toggled, this, [this](bool todas) {
        w_alas1->setDisabled(todas);
        w_alas2->setDisabled(todas);
    });
    connect(CheckProcedimento, &QCheckBox::toggled, this, [this](bool todos) {
        // The casts give the braced list one element type; pointers to different widget classes
        // would not deduce.
        for (QWidget* w : {static_cast<QWidget*>(Procedimento1), static_cast<QWidget*>(Procedimento2),
                           static_cast<QWidget*>(GrupoSUS1), static_cast<QWidget*>(GrupoSUS2)})
            w->setDisabled(todos);
    });
    connect(CheckConvenio, &QCheckBox::toggled, this, [this](bool todos) {
        for (QWidget* w : {static_cast<QWidget*>(w_Convenio1), static_cast<QWidget*>(w_Convenio2),
                           static_cast<QWidget*>(edConvenio1), static_cast<QWidget*>(edConvenio2)})
            w->setDisabled(todos);
    });
    connect(Intervalo, &QComboBox::activated, this, [this](int periodo) {
        // The dates are only written when a period is picked. They can still be edited afterwards,
        // and Aplica reads the dates alone, never the period.
        w_Data1->setDate(InicioPeriodo(periodo));
        w_Data2->setDate(FimPeriodo(periodo));
    });
    // The signal is emitted by hand because the box was checked before its slot was connected.
    // Without this the unit fields would start enabled although "Todas" is marked.
    CheckUnidade->toggled(CheckUnidade->isChecked());
    // The search covers the frames' contents at this moment; a field created later would get
    // neither F1 nor the Enter handling unless the filter were installed on it too.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w) ||
            qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);
}

// Gives the fields two keys: F1 opens the search that belongs to a code box, and Enter moves on
// like Tab. Returning true stops the key there, so Enter does not reach the dialog; other events
// go on to QDialog unchanged.
bool TFiltroDinamico::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_F1) {
        if (objeto == x_med1 || objeto == x_Med2) {
            auto* e = static_cast<QLineEdit*>(objeto);
            // Qt does not support exceptions passing through its event handlers, so the search
            // runs inside ui::guarded. The list is chosen to match the box that had the focus,
            // keeping the two in step.
            ui::guarded([&] { buscaProfissional(e, e == x_med1 ? w_Medico1 : w_Medico2); });
            return true;
        }
        if (objeto == edConvenio1 || objeto == edConvenio2) {
            auto* e = static_cast<QLineEdit*>(objeto);
            ui::guarded([&] { buscaConvenio(e, e == edConvenio1 ? w_Convenio1 : w_Convenio2); });
            return true;
        }
        if (objeto == x_Cremeb1 || objeto == x_Cremeb2) {
            ui::guarded([&] { buscaSolicitante(static_cast<QLineEdit*>(objeto)); });
            return true;
        }
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // The key is consumed even on a check box, so Enter moves on without changing its mark.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Opens the professional search, creating its window on first use, and copies the pick into the
// box and its list. A result other than 1 leaves both untouched.
void TFiltroDinamico::buscaProfissional(QLineEdit* edit, QComboBox* lista)
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() != 1)
        return;
    edit->setText(QString::number(Consulta->A_Medicos()));
    // setText does not emit editingFinished, so the link made in ligaCodigos does not fire and the
    // list has to be moved here.
    WS_UNIDADE::seleciona(lista, edit->text());
}

// Works like buscaProfissional with the insurer search: the box takes the picked code first, and
// the list then follows the box's text.
void TFiltroDinamico::buscaConvenio(QLineEdit* edit, QComboBox* lista)
{
    if (!ConsultaConvenio)
        CriaConsultaConvenio();
    if (ConsultaConvenio->Show() != 1)
        return;
    edit->setText(QString::number(ConsultaConvenio->CodigoConv()));
    WS_UNIDADE::seleciona(lista, edit->text());
}

// The requester has no list beside the box, so the returned text goes straight into it, and Aplica
// later binds that text as it stands.
void TFiltroDinamico::buscaSolicitante(QLineEdit* edit)
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("MEDICOSOL"));
    if (Consulta->ShowMedicoSol() == 1)
        edit->setText(Consulta->MedicoSol());
}

bool TFiltroDinamico::usa(const char* nome) const
{
    // The comparison is case-sensitive. It works because Prepara stores the names in upper case
    // and the callers here pass upper-case literals.
    return usados_.contains(QLatin1String(nome));
}

// Fits the dialog to one report: replaces usados_, resets three of the checks, then shows the
// entries, labels and frames the names call for. It can be called again for another report; dates,
// lists and boxes keep what they held.
void TFiltroDinamico::Prepara(const QStringList& nomes)
{
    namespace x = WS_UNIDADE;
    usados_.clear();
    for (const QString& n : nomes)
        usados_ << n.toUpper();
    // These two checks are hidden just below, so one left marked would keep its fields disabled
    // with no way for the user to free them. Unchecking also enables the fields again through the
    // slots in ligaCodigos.
    CheckConvenio->setChecked(false);
    CheckProcedimento->setChecked(false);
    // Marked by default: the list is disabled through its connection, and Aplica binds 0 until the
    // user clears the mark.
    CheckEspecialidade->setChecked(true);
    CheckConvenio->hide();
    CheckProcedimento->hide();

    // Several widgets may share one name and then appear together: MEDICO1 governs both the list
    // and its code box, UNIDADENEGOCIO1 the box, the list and the check. A new filter needs a row
    // here and one in quadros below.
    const struct {
        QWidget* entrada;
        const char* nome;
    } entradas[] = {
        {w_Medico1, "MEDICO1"},       {x_med1, "MEDICO1"},          {w_Medico2, "MEDICO2"},
        {x_Med2, "MEDICO2"},          {x_Grupo, "GRUPO1"},          {w_Convenio1, "CONVENIO1"},
        {edConvenio1, "CONVENIO1"},   {w_Convenio2, "CONVENIO2"},   {edConvenio2, "CONVENIO2"},
        {x_Especialidade, "ESPECIALIDADE1"}, {CheckEspecialidade, "ESPECIALIDADE1"},
        {Procedimento1, "CODIGOAMB1"}, {Procedimento2, "CODIGOAMB2"}, {GrupoSUS1, "GRUPOSUS1"},
        {GrupoSUS2, "GRUPOSUS2"},     {clbTipo, "TIPOATEND"},       {w_Data1, "DATA1"},
        {w_Data2, "DATA2"},           {Usuario, "USUARIO"},         {w_SubGrupo1, "SUBGRUPO1"},
        {edsubgrupo1, "SUBGRUPO1"},   {w_SubGrupo2, "SUBGRUPO2"},   {edsubgrupo2, "SUBGRUPO2"},
        {edValor, "VALOR"},           {x_Cremeb1, "CREMEB1"},       {x_Cremeb2, "CREMEB2"},
        {x_Plano, "PLANO1"},          {w_Unidade1, "UNIDADENEGOCIO1"}, {x_Unidade1, "UNIDADENEGOCIO1"},
        {CheckUnidade, "UNIDADENEGOCIO1"}, {x_Cor, "COR"},          {w_alas1, "ALAS1"},
        {w_alas2, "ALAS2"},
    };
    for (const auto& e : entradas)
        e.entrada->setVisible(usa(e.nome));
    // The labels of the ranges follow their lists.
    for (QGroupBox* g : {FrameProfissional, FrameConvenio, FrameSubGrupo}) {
        // The cast relies on these three frames having been laid out by faixaDe.
        auto* grade = static_cast<QGridLayout*>(g->layout());
        // With only CONVENIO2 requested, the list in row 0 is hidden and so is "De", while "Até"
        // in row 1 stays. isVisibleTo is needed because isVisible is false for everything while
        // the dialog itself is not yet shown.
        for (int linha = 0; linha < 2; ++linha)
            if (QLayoutItem* rotulo = grade->itemAtPosition(linha, 0))
                rotulo->widget()->setVisible(grade->itemAtPosition(linha, 2)->widget()->isVisibleTo(g));
    }
    const struct {
        QGroupBox* quadro;
        std::initializer_list<const char*> nomes;
    } quadros[] = {
        {FrameProfissional, {"MEDICO1", "MEDICO2"}},
        {FrameGrupo, {"GRUPO1"}},
        {FrameConvenio, {"CONVENIO1", "CONVENIO2"}},
        {FrameEspecialidade, {"ESPECIALIDADE1"}},
        {FrameProcedimento, {"CODIGOAMB1", "CODIGOAMB2", "GRUPOSUS1", "GRUPOSUS2"}},
        {FrameTipo, {"TIPOATEND"}},
        {FrameData, {"DATA1", "DATA2"}},
        {FrameUsuario, {"USUARIO"}},
        {FrameSubGrupo, {"SUBGRUPO1", "SUBGRUPO2"}},
        {FrameValor, {"VALOR"}},
        {FrameCremeb, {"CREMEB1"}},
        {FramePlano, {"PLANO1"}},
        {FrameUnidade, {"UNIDADENEGOCIO1"}},
        {FrameCor, {"COR"}},
        {FrameAlas, {"ALAS1", "ALAS2"}},
    };
    for (const auto& q : quadros) {
        // One requested name is enough to show the frame: GRUPOSUS1 alone opens the procedure
        // frame, where the boxes of the other three names were already hidden above.
        bool visivel = false;
        for (const char* n : q.nomes)
            visivel = visivel || usa(n);
        q.quadro->setVisible(visivel);
    }
    // The stock's product groups are read only for a report that asks for them.
    if (FrameSubGrupo->isVisibleTo(this) && w_SubGrupo1->count() == 0) {
        db::Database* estoque = Dados ? Dados->conexoes().Almoxa : nullptr;
        const QString sql = QStringLiteral("SELECT A_GRUPO, A_NOME FROM GRUPO1 ORDER BY A_GRUPO");
        x::preenche(w_SubGrupo1, estoque, sql);
        x::preenche(w_SubGrupo2, estoque, sql);
        // Filling a list does not emit activated, so the boxes are given the current codes here.
        edsubgrupo1->setText(x::codigoDe(w_SubGrupo1));
        edsubgrupo2->setText(x::codigoDe(w_SubGrupo2));
    }
    // Comes last because the preferred size depends on which frames remain visible.
    adjustSize();
}

// Binds the requested values to the report's parameters, then returns the lines that describe
// them. It changes nothing in the dialog and trusts usados_, so without a Prepara for the same
// report the wrong filters would be bound.
QStringList TFiltroDinamico::Aplica(db::Params& params) const
{
    namespace x = WS_UNIDADE;
    auto liga = [&](const char* nome, const QVariant& valor) {
        // A name requested in Prepara but absent from this query is skipped, so one set of names
        // can serve queries that each use only some of them.
        if (db::Param* p = params.find(QLatin1String(nome)))
            p->setValue(valor);
    };
    auto ligaLista = [&](const char* nome, const QComboBox* lista) {
        // With nothing selected a null value is bound, rather than leaving the parameter with the
        // value of an earlier run.
        if (usa(nome))
            liga(nome, lista->currentIndex() < 0 ? QVariant() : lista->currentData());
    };
    auto ligaTexto = [&](const char* nome, const QString& texto) {
        if (usa(nome))
            liga(nome, texto);
    };
    // These texts serve only the descriptive lines; the parameters receive the QDate values
    // themselves, which do not depend on a text format.
    const QString dataIni = w_Data1->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString dataFim = w_Data2->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString amb1 = x::semPontos(Procedimento1->text()), amb2 = x::semPontos(Procedimento2->text());
    const QString sus1 = x::semPontos(GrupoSUS1->text()), sus2 = x::semPontos(GrupoSUS2->text());

    ligaLista("MEDICO1", w_Medico1);
    ligaLista("MEDICO2", w_Medico2);
    ligaLista("GRUPO1", x_Grupo);
    ligaLista("CONVENIO1", w_Convenio1);
    ligaLista("CONVENIO2", w_Convenio2);
    // "Todas" binds 0 instead of omitting the parameter, so a query using it must accept 0 as its
    // value for no particular specialty. UNIDADENEGOCIO1 below follows the same convention.
    if (usa("ESPECIALIDADE1"))
        liga("ESPECIALIDADE1", CheckEspecialidade->isChecked() ? QVariant(0) : x_Especialidade->currentData());
    ligaTexto("CODIGOAMB1", amb1);
    ligaTexto("CODIGOAMB2", amb2);
    if (usa("DATA1"))
        liga("DATA1", w_Data1->date());
    if (usa("DATA2"))
        liga("DATA2", w_Data2->date());
    ligaLista("USUARIO", Usuario);
    ligaLista("SUBGRUPO1", w_SubGrupo1);
    ligaLista("SUBGRUPO2", w_SubGrupo2);
    ligaTexto("VALOR", edValor->text());
    ligaTexto("CREMEB1", x_Cremeb1->text());
    ligaTexto("CREMEB2", x_Cremeb2->text());
    ligaTexto("GRUPOSUS1", sus1);
    ligaTexto("GRUPOSUS2", sus2);
    // The plan's code is converted to an integer before binding, while the other lists bind their
    // data as read; with no selection the value stays null.
    if (usa("PLANO1"))
        liga("PLANO1", x_Plano->currentIndex() < 0 ? QVariant() : QVariant(x_Plano->currentData().toInt()));
    if (usa("UNIDADENEGOCIO1"))
        liga("UNIDADENEGOCIO1", CheckUnidade->isChecked() ? QVariant(0) : w_Unidade1->currentData());
    // The colour is looked up by the name shown, not by the row's code. When GravidadeDaCor has no
    // answer for it, the parameter is left as it was.
    if (usa("COR"))
        if (const std::optional<QString> cor = GravidadeDaCor(x_Cor->currentText()))
            liga("COR", *cor);
    ligaLista("ALAS1", w_alas1);
    ligaLista("ALAS2", w_alas2);

    // The lines follow the order written here, whatever the order of the requested names. Ranges
    // print codes, while single lists print the name the user saw.
    QStringList r;
    if (usa("GRUPO1"))
        r << QStringLiteral("Grupo Profissional: ") + x_Grupo->currentText();
    x::faixa(r, usa("MEDICO1"), usa("MEDICO2"), QStringLiteral("Médico: "), x::codigoDe(w_Medico1),
             x::codigoDe(w_Medico2));
    x::faixa(r, usa("CONVENIO1"), usa("CONVENIO2"), QStringLiteral("Convênio: "), x::codigoDe(w_Convenio1),
             x::codigoDe(w_Convenio2));
    x::faixa(r, usa("ALAS1"), usa("ALAS2"), QStringLiteral("Ala: "), x::codigoDe(w_alas1), x::codigoDe(w_alas2));
    // With "Todas" marked there is no restriction to report, so no line is added; the business
    // unit below works the same way.
    if (usa("ESPECIALIDADE1") && !CheckEspecialidade->isChecked())
        r << QStringLiteral("Especialidade: ") + x_Especialidade->currentText();
    if (usa("UNIDADENEGOCIO1") && !CheckUnidade->isChecked())
        r << QStringLiteral("Unidade de Negócio: ") + x_Unidade1->text().trimmed();
    if (usa("PLANO1"))
        r << QStringLiteral("Plano: ") + x_Plano->currentText();
    x::faixa(r, usa("GRUPOSUS1"), usa("GRUPOSUS2"), QStringLiteral("GrupoSus1 : "), sus1, sus2);
    // With the starting values this prints "Código AMB: 00000000 até 99999999".
    x::faixa(r, usa("CODIGOAMB1"), usa("CODIGOAMB2"), QStringLiteral("Código AMB: "), amb1, amb2);
    x::faixa(r, usa("CREMEB1"), usa("CREMEB2"), QStringLiteral("Cremeb: "), x_Cremeb1->text(), x_Cremeb2->text());
    if (usa("COR"))
        r << QStringLiteral("COR: ") + x_Cor->currentText();
    x::faixa(r, usa("DATA1"), usa("DATA2"), QStringLiteral("Data: "), dataIni, dataFim);
    if (usa("USUARIO"))
        r << QStringLiteral("Usuário: ") + Usuario->currentText();
    x::faixa(r, usa("SUBGRUPO1"), usa("SUBGRUPO2"), QStringLiteral("Grupo: "), x::codigoDe(w_SubGrupo1),
             x::codigoDe(w_SubGrupo2));
    return r;
}
