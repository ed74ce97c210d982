/*
 * Builds an entry form that holds one row of CONSULTA_ANES at a time and steers which row that is
 * by rewriting the second line of its query. AbreConsulta is the way in for the constructor, the
 * F6 search and the reopening after a save, and indiceAberto_ remembers the number it was given.
 * The captions, pages and controls come from one table that the constructor walks. Dataset
 * handlers stamp users and dates, and a change to the proposed surgery passes an owner check and a
 * password prompt before it stands.
 */
#include "inpatient/surgery/xConsultaPreAnestesica.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// The hook lives in a function-local static, so it exists from the first call on and whoever
// assigns through the reference changes what all forms see. updateButtons reads it again each
// time, so a hook assigned later takes effect at the next refresh.
std::function<void(QWidget* dono, int indice)>& ImprimePreAnestesica()
{
    static std::function<void(QWidget*, int)> gancho;
    return gancho;
}

// Knows nothing of the form: `abre` must have finished loading when it returns, because `vazio` is
// asked straight afterwards about the row it fetched. A cancelled or blank prompt leaves the
// current record as it is.
void BuscaPeloCodigo(const std::function<void(int)>& abre, const std::function<bool()>& vazio, int atual,
                     const QString& gerador, const QString& tabela)
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    bool ok = false;
    // The conversion also fails for digits beyond the range of int, so such input ends in the same
    // message as letters do.
    const int numero = resposta->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido.").arg(resposta->trimmed()));
        return;
    }
    if (numero <= 0) {
        abre(atual);
        return;
    }
    abre(numero);
    // Without Dados there is no connection to ask for a fallback number, so the form stays on the
    // empty result.
    if (!vazio() || !Dados)
        return;
    ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
    // The names come from this program's own list, never from what was typed.
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // A step of 0 reads the generator without advancing it. The number it issued last may have no
    // row, for instance after a deletion: with the generator at 52 and the highest row at 50, the
    // first attempt comes back empty and the MAX query then leads to 50.
    abre(db::scalar(banco, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador), {}, tr).toInt());
    if (vazio())
        abre(db::scalar(banco, QStringLiteral("SELECT MAX(INDICE) FROM %1").arg(tabela), {}, tr).toInt());
}

namespace {
namespace WS_UNIDADE {

// Page ('H' "Hábitos de Vida", 'S' "Sinais e Sintomas", 'E' "Ao Exame"), caption, column,
// control ('C' a check box storing "S"/"N", 'E' an edit).
struct CampoConsulta {
    char pagina;
    const char* rotulo;
    const char* coluna;
    char controle;
};

// The order here is the layout: within a page, each entry takes the next grid row. The column name
// must exist in CONSULTA_ANES and also becomes the control's object name. Captions are read as
// UTF-8 because of their accents, column names as Latin-1.
const CampoConsulta Campos[] = {
    {'H', "Profissão", "PROFISSAO", 'E'},
    {'H', "Peso", "PESO", 'E'},
    {'H', "Cirurgia Proposta", "CIRUPROPOSTA", 'E'},
    {'H', "Doença Atual", "DOENCATUAL", 'E'},
    {'H', "Paciente", "CODPAC", 'E'},
    {'H', "Nome", "NOMEPAC", 'E'},
    {'H', "Etilismo", "ETILISMO", 'C'},
    {'H', "Tabagismo", "TABAGISMO", 'C'},
    {'H', "Drogas", "DROGAS", 'C'},
    {'H', "Pratica Esporte", "PRATESPORTE", 'C'},
    {'H', "Lazer", "LAZER", 'C'},
    {'H', "Asma", "ASMA", 'C'},
    {'H', "Diabetes", "DIABETES", 'C'},
    {'H', "D. Tireoidianas", "DTIREOIDIANAS", 'C'},
    {'H', "Angina", "ANGINA", 'C'},
    {'H', "H. Arterial", "HARTERIAL", 'C'},
    {'H', "Hepatite", "HEPATITE", 'C'},
    {'H', "IAM", "IAM", 'C'},
    {'H', "Alergia", "ALERGIA", 'C'},
    {'H', "ICC", "ICC", 'C'},
    {'H', "Epatite", "EPATITE", 'C'},
    {'H', "Outras Doenças", "OUTDOENCAS", 'E'},
    {'H', "Viroses da Infância", "VIROSINFANCIA", 'E'},
    {'H', "Heredo-Familiar", "HEREDOFAMILIAR", 'E'},
    {'H', "Antecedentes Familiares", "ANTFAMILIARES", 'E'},
    {'H', "Antecedentes Obstétricos", "ANTOBSTETRICOS", 'E'},
    {'H', "Cirurgias Anteriores", "CIRUANTERIORES", 'E'},
    {'H', "Anestesias Anteriores", "ANESANT", 'E'},
    {'H', "Medicação em Uso", "MEDICACAOUSO", 'E'},
    {'H', "Alergia a Medicação", "ALERGMEDICACAO", 'E'},
    {'S', "Cabeça", "CABECA", 'E'},
    {'S', "Pescoço", "PESCOCO", 'E'},
    {'S', "Tronco", "TRONCO", 'E'},
    {'S', "Abdômen", "ABDOMEN", 'E'},
    {'S', "Vias Urinárias", "VIASURINARIAS", 'E'},
    {'S', "Extremidades", "EXTREMIDADES", 'E'},
    {'E', "FC", "FC", 'E'},
    {'E', "FR", "FR", 'E'},
    {'E', "PA", "PA", 'E'},
    {'E', "Cabeça e Pescoço", "CABEPESCOCO", 'E'},
    {'E', "Ap. Respiratório", "APRESPIRATORIO", 'E'},
    {'E', "Ap. Cardiovascular", "APCARVASCULAR", 'E'},
    {'E', "Ap. Gastrointestinal", "APGASINTESTINAL", 'E'},
    {'E', "Ap. Geniturinário", "APGENITURINARIO", 'E'},
    {'E', "MMSS / MMII", "MMSS_MMII", 'E'},
    {'E', "Sistema Nervoso", "SISNERVOSO", 'E'},
    {'E', "Ht", "HT", 'E'},
    {'E', "Hg", "HG", 'E'},
    {'E', "Leucograma", "LEUCOGRAMA", 'E'},
    {'E', "Glicemia", "GLICEMIA", 'E'},
    {'E', "Coagulograma", "COAGULOGRAMA", 'E'},
    {'E', "Outros", "OUTROS", 'E'},
    {'E', "Observação", "OBSERVACAO", 'E'},
    {'E', "Anestesia Proposta", "ANESPROP", 'E'},
    {'E', "ASA", "ASA", 'E'},
};

// On an empty table MAX gives null, which equals nothing, so the query returns no row rather than
// failing.
const QString CondicaoUltima = QStringLiteral("WHERE INDICE = (SELECT MAX(INDICE) FROM CONSULTA_ANES)");
const QString CondicaoNumero = QStringLiteral("WHERE INDICE = :INDICE");

}  // namespace WS_UNIDADE
}  // namespace

// Dataset and handlers come first, since the controls bind to xConsultaPre; the rights are read
// before the first opening, and the buttons are refreshed last, when both are known.
TConsultaPreAnestesica::TConsultaPreAnestesica(QWidget* parent) : ui::EntryForm(parent)
{
    using namespace WS_UNIDADE;
    setObjectName(QStringLiteral("ConsultaPreAnestesica"));
    ConsultaPre = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                Dados ? Dados->conexoes().TransFatura : nullptr);
    ConsultaPre->sql().setLines({QStringLiteral("SELECT * FROM CONSULTA_ANES"), CondicaoUltima});
    ConsultaPre->setUpdateTable(QStringLiteral("CONSULTA_ANES"), QStringLiteral("INDICE"));
    ConsultaPre->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CONSUL_ANES"));
    // Puts the current user in USER1 at once, so the owner check in CIRUPROPOSTAChange lets the
    // author of a new record through.
    ConsultaPre->onNewRecord = [](db::DataSet& ds) {
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        ds.field(QStringLiteral("DATA")).setValue(hoje);
        ds.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
        ds.field(QStringLiteral("DATASINC")).setValue(hoje);
    };
    // The first slot is filled only while it is null; later edits go to the second and overwrite
    // it. With USER1 = 7, an edit by user 12 writes USER2 = 12 and keeps 7 as creator. The dates
    // follow the same rule, each judged on its own.
    ConsultaPre->afterEdit = [](db::DataSet& ds) {
        const int usuario = Dados ? Dados->UsuarioLogado() : 0;
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        ds.field(ds.field(QStringLiteral("USER1")).isNull() ? QStringLiteral("USER1") : QStringLiteral("USER2"))
            .setValue(usuario);
        ds.field(ds.field(QStringLiteral("DATASINC")).isNull() ? QStringLiteral("DATASINC") : QStringLiteral("DATASINC2"))
            .setValue(hoje);
    };
    // Attached on every opening, so the check on the proposed surgery still holds after
    // AbreConsulta closes and reopens the dataset.
    ConsultaPre->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CIRUPROPOSTA")).onChange = [this](db::Field& f) { CIRUPROPOSTAChange(f); };
    };
    xConsultaPre = std::make_unique<db::DataSource>(ConsultaPre.get());
    setDataSource(xConsultaPre.get());
    setKeyFields(QStringLiteral("INDICE"));
    PageControl->tabBar()->hide();
    PageControl->removeTab(PageControl->indexOf(TabLista));

    auto* raiz = new QVBoxLayout(TabCadastro);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* paginas = new QTabWidget(TabCadastro);
    raiz->addWidget(paginas);
    QGridLayout* grades[3] = {};
    const char* const titulos[] = {"Hábitos de Vida", "Sinais e Sintomas", "Ao Exame"};
    for (int i = 0; i < 3; ++i) {
        auto* p = new QWidget;
        grades[i] = new QGridLayout(p);
        paginas->addTab(p, QString::fromUtf8(titulos[i]));
    }
    // One row counter per page, in the order of `grades`: "Cabeça" is the first 'S' entry, so it
    // lands on row 0 of page 1 although thirty entries precede it in the table.
    int linhas[3] = {};
    for (const CampoConsulta& c : Campos) {
        const int i = c.pagina == 'H' ? 0 : c.pagina == 'S' ? 1 : 2;
        QWidget* pai = grades[i]->parentWidget();
        const QString coluna = QString::fromLatin1(c.coluna);
        QWidget* controle = nullptr;
        // A check box carries its own caption, so column 0 of its row stays empty; an edit gets a
        // separate label there.
        if (c.controle == 'C') {
            controle = new ui::DBCheckBox(QString::fromUtf8(c.rotulo), xConsultaPre.get(), coluna, pai);
        } else {
            grades[i]->addWidget(new QLabel(QString::fromUtf8(c.rotulo), pai), linhas[i], 0);
            controle = new ui::DBEdit(xConsultaPre.get(), coluna, pai);
        }
        controle->setObjectName(coluna);
        grades[i]->addWidget(controle, linhas[i]++, 1);
    }

    BuscaCodigo = new QPushButton(QStringLiteral("F6"), this);
    BuscaCodigo->setToolTip(QStringLiteral("Busca pelo Codigo   F6"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    buttonBar()->addWidget(BuscaCodigo);
    buttonBar()->addWidget(Imprimir);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    ui::connect(BuscaCodigo, &QPushButton::clicked, this, &TConsultaPreAnestesica::BuscaCodigoClick);
    ui::connect(Imprimir, &QPushButton::clicked, this, &TConsultaPreAnestesica::ImprimirClick);
    // After opening number 40 and inserting number 41, the query would still select 40, so the
    // form moves to the saved key. With indiceAberto_ at 0 the condition already asks for the
    // newest row.
    connect(this, &ui::EntryForm::saved, this, [this](const QVariant& chave) {
        if (indiceAberto_ != 0 && chave.toInt() != indiceAberto_)
            ui::guarded([this, chave] { AbreConsulta(chave.toInt()); });
    });
    LeDireitos();
    AbreConsulta();
    updateButtons();
}

TConsultaPreAnestesica::~TConsultaPreAnestesica()
{
    if (ConsultaPre && ConsultaPre->active() &&
        (ConsultaPre->state() == db::State::Insert || ConsultaPre->state() == db::State::Edit))
        ConsultaPre->cancel();
}

// Any unsaved insert or edit is discarded without a question, so callers that must keep it have to
// check the state first. The text is changed while the dataset is closed, and :INDICE is set only
// with the condition that contains it.
void TConsultaPreAnestesica::AbreConsulta(int indice)
{
    db::DataSet& c = *ConsultaPre;
    if (c.state() == db::State::Insert || c.state() == db::State::Edit)
        c.cancel();
    c.close();
    indiceAberto_ = indice;
    c.sql().setLine(1, indice > 0 ? WS_UNIDADE::CondicaoNumero : WS_UNIDADE::CondicaoUltima);
    c.params().clearValues();
    if (indice > 0)
        c.param(QStringLiteral("INDICE")).setValue(indice);
    c.open();
}

void TConsultaPreAnestesica::BuscaCodigoClick()
{
    // Searching during an insert or edit would lose the entry, because AbreConsulta cancels it.
    if (ConsultaPre->state() != db::State::Browse)
        return;
    BuscaPeloCodigo([this](int n) { AbreConsulta(n); }, [this] { return ConsultaPre->isEmpty(); }, indiceAberto_,
                    QStringLiteral("GEN_CONSUL_ANES"), QStringLiteral("CONSULTA_ANES"));
}

void TConsultaPreAnestesica::ImprimirClick()
{
    const auto& imprime = ImprimePreAnestesica();
    // Testing the button as well makes a direct call obey the conditions that updateButtons worked
    // out.
    if (imprime && Imprimir->isEnabled())
        imprime(this, ConsultaPre->field(QStringLiteral("INDICE")).asInteger());
}

void TConsultaPreAnestesica::LeDireitos()
{
    const DireitosPrograma d = DireitosDoAcessoAtual();
    // Kept apart from setRights because printing also depends on the right to insert.
    podeIncluir_ = d.incluir;
    setRights(d.incluir, d.alterar, d.excluir);
}

void TConsultaPreAnestesica::updateButtons()
{
    ui::EntryForm::updateButtons();
    // The null tests allow a refresh before the constructor has created the dataset or the
    // buttons.
    if (!ConsultaPre)
        return;
    const bool navegando = ConsultaPre->state() == db::State::Browse;
    if (Imprimir)
        Imprimir->setEnabled(navegando && !ConsultaPre->isEmpty() && podeIncluir_ && bool(ImprimePreAnestesica()));
    if (BuscaCodigo)
        BuscaCodigo->setEnabled(navegando);
}

// Runs on each change of CIRUPROPOSTA. With USER1 = 7, a change by user 12 is refused, while user
// 7 goes on to the password; a null USER1 counts as unowned and passes the first test.
void TConsultaPreAnestesica::CIRUPROPOSTAChange(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    const int usuario = Dados ? Dados->UsuarioLogado() : 0;
    const db::Field& criador = ds.field(QStringLiteral("USER1"));
    if (!criador.isNull() && criador.asInteger() != usuario)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Somente o usuário que criou essa Consulta poderar alterá-la\n"
                                                      "Usuário: ") +
                                           criador.asString());
    // A failed confirmation cancels the whole pending record, not just this field, and the
    // exception keeps the assignment to USER1 below from running.
    if (!Dados || !Dados->LoginDinamico()) {
        ds.cancel();
        throw db::Abort();
    }
    ds.field(QStringLiteral("USER1")).setValue(usuario);
}
