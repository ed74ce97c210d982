// The frame's screen, its datasets and the loading of a model for an owner key.
#include "consultation/questionnaires/xFrProntuario.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "consultation/questionnaires/xPainelCategoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

db::Database& bancoFrame()
{
    return *Dados->conexoes().Fatura;
}

// The same transaction serves the datasets and the direct commands of LoadProntuario, so the
// commits there cover both. Without a separate one it is the default of the database.
db::Transaction& transacaoFrame()
{
    db::Transaction* t = Dados->conexoes().TransFatura;
    return t ? *t : Dados->conexoes().Fatura->defaultTransaction();
}

// The questions of a group and of its own sub-groups.
const char* const DoGrupoOuSubgrupos =
    "(Q.PRONT_PERG_GRUPO = :GRUPO OR Q.PRONT_PERG_GRUPO IN\n"
    " (SELECT G.ID_PRONT_GRUPO FROM PRONTUARIO_GRUPO G WHERE G.ID_PRONT_GRUPO_PAI = :GRUPO))";

}  // namespace WS_UNIDADE
}  // namespace

// Builds an empty frame: the datasets are prepared but closed, and no panel exists until
// LoadProntuario or MostraPrevia is called.
TFrProntuarios::TFrProntuarios(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrProntuarios"));
    criaTela();
    criaDados();
}

TFrProntuarios::~TFrProntuarios() = default;

void TFrProntuarios::criaTela()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    Panel1->setAutoFillBackground(true);
    QPalette azul = Panel1->palette();
    // The value in the note is in blue, green, red order, so its leading 80 is the last argument
    // here.
    azul.setColor(QPalette::Window, QColor(0x00, 0x40, 0x80));   // $804000
    azul.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(azul);
    auto* barra = new QHBoxLayout(Panel1);
    LabelTitulo = new QLabel(Panel1);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    QFont titulo(QStringLiteral("Liberation Sans"));
    titulo.setPixelSize(15);
    titulo.setBold(true);
    LabelTitulo->setFont(titulo);
    btGlasGow = new QPushButton(QStringLiteral("GLASGOW"), Panel1);
    btGlasGow->setObjectName(QStringLiteral("btGlasGow"));
    BotaoAuditoria = new QPushButton(Panel1);
    BotaoAuditoria->setObjectName(QStringLiteral("BotaoAuditoria"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditória - F12"));
    BotaoAuditoria->setShortcut(QKeySequence(Qt::Key_F12));
    barra->addWidget(LabelTitulo, 1);
    barra->addWidget(btGlasGow);
    barra->addWidget(BotaoAuditoria);
    coluna->addWidget(Panel1);

    auto* meio = new QHBoxLayout;
    meio->setContentsMargins(0, 0, 0, 0);
    CategoryPanelGroup1 = new QScrollArea(this);
    CategoryPanelGroup1->setObjectName(QStringLiteral("CategoryPanelGroup1"));
    CategoryPanelGroup1->setWidgetResizable(true);
    CategoryPanelGroup1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Needs no parent, because setWidget below gives it to the scroll area.
    auto* paineis = new QWidget;
    paineis->setAutoFillBackground(true);
    QPalette ceu = paineis->palette();
    ceu.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));   // sky blue
    paineis->setPalette(ceu);
    colunaPaineis_ = new QVBoxLayout(paineis);
    colunaPaineis_->setContentsMargins(0, 0, 0, 0);
    colunaPaineis_->setSpacing(1);
    // The stretch takes the free height, so panels placed before it stay packed at the top.
    // Paineis skips it, since a stretch item has no widget.
    colunaPaineis_->addStretch(1);
    CategoryPanelGroup1->setWidget(paineis);
    meio->addWidget(CategoryPanelGroup1, 1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedWidth(170);
    auto* direita = new QVBoxLayout(Panel3);
    Foto = new QLabel(Panel3);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setFixedHeight(153);
    // The picture is stretched to fill the label, without keeping its proportions.
    Foto->setScaledContents(true);
    direita->addWidget(Foto);
    auto botaoAlto = [this, direita](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, Panel3);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedHeight(72);
        direita->addWidget(b);
        return b;
    };
    Imprimir = botaoAlto(QStringLiteral("Imprimir"), "Imprimir");
    Paciente = botaoAlto(QStringLiteral("Paciente"), "Paciente");
    Desistiu = botaoAlto(QStringLiteral("Desistiu"), "Desistiu");
    GroupBoxProfissional = new QGroupBox(QStringLiteral("Profissional que irá atender o paciente"), Panel3);
    GroupBoxProfissional->setObjectName(QStringLiteral("GroupBoxProfissional"));
    GroupBoxProfissional->hide();
    direita->addWidget(GroupBoxProfissional);
    GroupBoxEspecialidade = new QGroupBox(QStringLiteral("Especialidade"), Panel3);
    GroupBoxEspecialidade->setObjectName(QStringLiteral("GroupBoxEspecialidade"));
    auto* esp = new QVBoxLayout(GroupBoxEspecialidade);
    w_Esp = new QLabel(GroupBoxEspecialidade);
    w_Esp->setObjectName(QStringLiteral("w_Esp"));
    esp->addWidget(w_Esp);
    direita->addWidget(GroupBoxEspecialidade);
    BitBtn108 = new QPushButton(QStringLiteral("Assinatura Avançada"), Panel3);
    BitBtn108->setObjectName(QStringLiteral("BitBtn108"));
    direita->addWidget(BitBtn108);
    direita->addStretch(1);
    meio->addWidget(Panel3);
    coluna->addLayout(meio, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(41);
    coluna->addWidget(Panel2);

    botao(Imprimir, &ModoRiscoFrame::Imprimir);
    botao(Paciente, &ModoRiscoFrame::Paciente);
    botao(Desistiu, &ModoRiscoFrame::Desistiu);
    botao(btGlasGow, &ModoRiscoFrame::Glasgow);
    botao(BotaoAuditoria, &ModoRiscoFrame::Auditoria);
    botao(BitBtn108, &ModoRiscoFrame::AssinaturaAvancada);
}

// Takes the address of a member of ModoRiscoFrame, not the function in it. The function is looked
// up at each click, so ModoRiscoPassos may be filled or changed after the frame is built. A click
// does nothing while the step is empty or Panel1 is hidden.
void TFrProntuarios::botao(QPushButton* b, std::function<void(TFrProntuarios&)> ModoRiscoFrame::*passo)
{
    ui::connect(b, &QPushButton::clicked, this, [this, passo] {
        const auto& f = ModoRiscoPassos.*passo;
        if (ModoRisco() && f)
            f(*this);
    });
}

// Defines the three queries without opening them. The group condition goes down one level: with
// group 20 under 10 and group 30 under 20, asking for 10 brings the questions of 10 and 20 but not
// those of 30.
void TFrProntuarios::criaDados()
{
    using namespace WS_UNIDADE;
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* transacao = &transacaoFrame();

    Prontuario = new db::DataSet(banco, transacao, this);
    Prontuario->setObjectName(QStringLiteral("Prontuario"));
    // The answers of one owner with the layout of their questions. GRUPO appears twice in the text
    // but is one named parameter, set once in LoadProntuario.
    Prontuario->sql().setLines(
        {QStringLiteral("SELECT P.ID_PRONT, P.PRONT_CPS, P.ID_PRONT_PERG, P.ID_PRONT_RESP, P.PRONT_RESPOSTA,"),
         QStringLiteral("Q.PRONT_PERG_GRUPO, Q.PRONT_PERG_DESCRICAO, Q.PRONT_PERG_TIPO, Q.ALTURA, Q.LARGURA, Q.ESQUERDO,"),
         QStringLiteral("Q.TOPO, Q.OBRIGATORIO, Q.RESPOSTAPADRAO, P.USER1, P.USER2, P.DATA1, P.DATA2"),
         QStringLiteral("FROM PRONTUARIO P JOIN PRONTUARIO_PERGUNTA Q ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG"),
         QStringLiteral("WHERE P.PRONT_CPS = :CPS AND ") + QString::fromLatin1(DoGrupoOuSubgrupos),
         QStringLiteral("ORDER BY P.ID_PRONT")});
    // Enfermeiro is not a column of the query; its value comes from ProntuarioCalcFields for the
    // row at hand.
    Prontuario->addField(QStringLiteral("Enfermeiro"), db::FieldType::String, 100, db::FieldKind::Calculated);
    Prontuario->onCalcFields = [this](db::DataSet& ds) { ProntuarioCalcFields(ds); };

    Perguntas = new db::DataSet(banco, transacao, this);
    Perguntas->setObjectName(QStringLiteral("Perguntas"));
    // A question with a null active flag counts as active, and just 'N' leaves it out. Questions
    // with equal order are sorted by key, which keeps their sequence stable.
    Perguntas->sql().setLines(
        {QStringLiteral("SELECT Q.*, G.GRUPO_DESCRICAO, G.GRUPO_ORDEM FROM PRONTUARIO_PERGUNTA Q"),
         QStringLiteral("JOIN PRONTUARIO_GRUPO G ON G.ID_PRONT_GRUPO = Q.PRONT_PERG_GRUPO"),
         QStringLiteral("WHERE COALESCE(Q.PRONT_PERG_ATIVO, 'S') <> 'N' AND ") + QString::fromLatin1(DoGrupoOuSubgrupos),
         QStringLiteral("ORDER BY Q.PRONT_PERG_ORDEM, Q.ID_PRONT_PERG")});

    vw_prontuario = new db::DataSet(banco, transacao, this);
    vw_prontuario->setObjectName(QStringLiteral("vw_prontuario"));
    // The group itself and its direct children, under the same rule that a null flag means active.
    vw_prontuario->sql().setLines({QStringLiteral("SELECT * FROM VW_PRONTUARIO_GRUPO"),
                                   QStringLiteral("WHERE COALESCE(ATIVO, 'S') <> 'N'"),
                                   QStringLiteral("AND (ID_GRUPO = :GRUPO OR ID_GRUPO_PAI = :GRUPO)"),
                                   QStringLiteral("ORDER BY ORDEM, ID_GRUPO")});
}

bool TFrProntuarios::ModoRisco() const
{
    // isHidden tells whether the panel was hidden explicitly. isVisible would also be false while
    // the frame itself is not yet on screen, and a load done before showing would then take the
    // wrong mode.
    return !Panel1->isHidden();
}

// Reads the panels from the layout, so the list is in screen order and no second list has to be
// kept in step.
QList<TPainelCategoria*> TFrProntuarios::Paineis() const
{
    QList<TPainelCategoria*> lista;
    for (int i = 0; i < colunaPaineis_->count(); ++i)
        if (auto* p = qobject_cast<TPainelCategoria*>(colunaPaineis_->itemAt(i)->widget()))
            lista << p;
    return lista;
}

void TFrProntuarios::liberaPaineis()
{
    // Paineis returns a separate list, so taking widgets out of the layout does not disturb the
    // loop. The panels are deleted at once, so pointers to them must not be kept across a load.
    for (TPainelCategoria* p : Paineis()) {
        colunaPaineis_->removeWidget(p);
        delete p;
    }
}

// Loads the answers of one owner for a group and rebuilds the panels. With no answers it creates a
// row per active question; with answers and Recriar it deletes them first and starts again; with
// answers and no Recriar it keeps them.
void TFrProntuarios::LoadProntuario(int Grupo, double CpsDono, bool Recriar)
{
    using namespace WS_UNIDADE;
    // Runs before any field or dataset changes, so the step still sees the previous load.
    // AposCarga at the end does not depend on ModoRisco.
    if (ModoRisco() && ModoRiscoPassos.PreparaCarga)
        ModoRiscoPassos.PreparaCarga(*this);
    GrupoPai = Grupo;
    liberaPaineis();
    Cps = CpsDono;
    Alterou = false;

    Perguntas->close();
    // The parameters are set while the dataset is closed, so that open runs the query with the new
    // values.
    Perguntas->param(QStringLiteral("GRUPO")).setValue(Grupo);
    Perguntas->open();
    Prontuario->close();
    Prontuario->param(QStringLiteral("CPS")).setValue(Cps);
    Prontuario->param(QStringLiteral("GRUPO")).setValue(Grupo);
    Prontuario->open();

    db::Database& banco = bancoFrame();
    db::Transaction& transacao = transacaoFrame();
    // Kept from before the deletion, because it decides both the deleting and the creating below.
    const bool vazio = Prontuario->isEmpty();
    if (!vazio && Recriar) {
        // The keys are gathered first, so the cursor is not walking the rows while they are
        // deleted. Deleting by key also limits the loss to this owner and this group with its
        // direct sub-groups.
        std::vector<int> chaves;
        for (Prontuario->first(); !Prontuario->eof(); Prontuario->next())
            chaves.push_back(Prontuario->field(QStringLiteral("ID_PRONT")).asInteger());
        for (int chave : chaves)
            db::exec(banco, QStringLiteral("DELETE FROM PRONTUARIO WHERE ID_PRONT = :ID_PRONT"),
                     {{QStringLiteral("ID_PRONT"), chave}}, &transacao);
        transacao.commitWork();
    }
    if (vazio || Recriar) {
        const int usuario = Dados->UsuarioLogado();
        // An owner key of zero or less creates nothing, so the sheet stays without rows. Perguntas
        // holds just active questions: 12 of them give 12 new rows.
        for (Perguntas->first(); !Perguntas->eof() && Cps > 0; Perguntas->next()) {
            // The insert gives the owner, the question and the user; the answer columns are not
            // named and take what the table defines for them.
            db::exec(banco,
                     QStringLiteral("INSERT INTO PRONTUARIO (PRONT_CPS, ID_PRONT_PERG, USER1)\n"
                                    "VALUES (:PRONT_CPS, :ID_PRONT_PERG, :USER1)"),
                     {{QStringLiteral("PRONT_CPS"), Cps},
                      {QStringLiteral("ID_PRONT_PERG"), Perguntas->field(QStringLiteral("ID_PRONT_PERG")).value()},
                      {QStringLiteral("USER1"), usuario}},
                     &transacao);
            transacao.commitWork();
        }
    }
    // The rows were deleted and inserted by direct commands that the dataset does not see, so it
    // must read again before MontaPaineis uses it.
    Prontuario->refresh();
    Prontuario->first();
    MontaPaineis(false);
    if (ModoRiscoPassos.AposCarga)
        ModoRiscoPassos.AposCarga(*this);
}

// Shows a model without an owner: no answers are read or created here, and Cps is set to 0 so that
// the key of an earlier load does not remain.
void TFrProntuarios::MostraPrevia(int Grupo)
{
    GrupoPai = Grupo;
    // The old panels go before the new ones are built, as in LoadProntuario, or both sets would
    // stand in the column.
    liberaPaineis();
    Cps = 0;
    Alterou = false;
    MontaPaineis(true);
}
