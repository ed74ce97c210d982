// "Receitas" / "Manual": the prescription composed item by item into the attendance's
// prescription items (Dados->CPS7), the standard therapeutic items, and the prints of
// the receituário.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xComposicaoReceita.h"
#include "consultation/xGanchosReceitas.h"
#include "consultation/xGrupoOpcoes.h"
#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaVorstal.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// F1 on a widget handed to the desk's handler.
class Vigia : public QObject {
public:
    Vigia(QObject* dono, std::function<void(QEvent&)> reacao) : QObject(dono), reacao_(std::move(reacao)) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            ui::guarded([&] { reacao_(*e); });
            return true;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void(QEvent&)> reacao_;
};

template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// What steps 1 to 4 of the composer gather: the name, the three phrases and the quantity.
struct Composicao {
    QString medicamento, apresentacao, via, posologia;
    std::optional<int> quantidade;
};

// The composer's drug and its three choices, in this order, then its quantity: nothing
// after the refusal of the first that lacks, its box given the focus. A quantity that is
// no whole number is refused with the drug still in its box, rather than losing the item.
std::optional<QuantidadeReceita> composicaoCompleta(QLineEdit* medicamento, TGrupoOpcoes* apresentacao,
                                                    TGrupoOpcoes* via, TGrupoOpcoes* posologia, QLineEdit* quantidade)
{
    if (medicamento->text().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor Selecionar uma medicação"));
        return std::nullopt;
    }
    const std::pair<TGrupoOpcoes*, const char*> escolhas[] = {
        {apresentacao, "Favor Selecionar uma Apresentação"},
        {via, "Favor Selecionar uma Via de Administração"},
        {posologia, "Favor Selecionar uma Posologia"},
    };
    for (const auto& [grupo, mensagem] : escolhas) {
        if (grupo->ItemIndex() < 0) {
            ui::Dialogs::error(QString::fromUtf8(mensagem));
            grupo->setFocus();
            return std::nullopt;
        }
    }
    const QuantidadeReceita lida = LeQuantidadeReceita(quantidade->text());
    if (!lida.valida) {
        ui::Dialogs::error(QStringLiteral("Quantidade deve ser um número inteiro"));
        quantidade->setFocus();
        return std::nullopt;
    }
    return lida;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaReceitas()
{
    using namespace WS_UNIDADE;
    d_->xCPS7 = nomeado(new db::DataSource(dados_.CPS7, this), "xCPS7");

    auto* painel = nomeado(new QFrame(d_->TabSheet5), "PanelReceitaManual");
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(2, 2, 2, 2);
    d_->TabSheet5->layout()->addWidget(painel);

    // Each caption is its box's buddy, so that the box is known by its caption (screen
    // readers name it so).
    auto* linhaMed = new QHBoxLayout;
    auto* legendaMed = new QLabel(QStringLiteral("Medicamento"), painel);
    linhaMed->addWidget(legendaMed);
    d_->w_Medicamento = nomeado(new QLineEdit(painel), "w_Medicamento");
    legendaMed->setBuddy(d_->w_Medicamento);
    linhaMed->addWidget(d_->w_Medicamento, 1);
    d_->BMI = nomeado(new QPushButton(QStringLiteral("..."), painel), "BMI");
    d_->BMI->setToolTip(QStringLiteral("Busca Medicamento BrasIndice"));
    linhaMed->addWidget(d_->BMI);
    auto* legendaQtd = new QLabel(QStringLiteral("Quantidade"), painel);
    linhaMed->addWidget(legendaQtd);
    d_->w_Quantidade = nomeado(new QLineEdit(QStringLiteral("1"), painel), "w_Quantidade");
    legendaQtd->setBuddy(d_->w_Quantidade);
    d_->w_Quantidade->setMaximumWidth(60);
    linhaMed->addWidget(d_->w_Quantidade);
    grade->addLayout(linhaMed, 0, 0, 1, 3);

    d_->x_Apres = nomeado(new TGrupoOpcoes(QStringLiteral("Apresentação"), OpcoesApresentacao(), 2, painel), "x_Apres");
    d_->x_Via = nomeado(new TGrupoOpcoes(QStringLiteral("Via"), OpcoesVia(), 2, painel), "x_Via");
    d_->x_Pos = nomeado(new TGrupoOpcoes(QStringLiteral("Posologia"), OpcoesPosologia(), 1, painel), "x_Pos");
    // The typed phrases are stored in columns of 40, 40 and 120 characters.
    d_->ApresOutros = nomeado(new QLineEdit(painel), "ApresOutros");
    d_->ApresOutros->setMaxLength(40);
    d_->ViaOutros = nomeado(new QLineEdit(painel), "ViaOutros");
    d_->ViaOutros->setMaxLength(40);
    d_->PosologiaOutros = nomeado(new QLineEdit(painel), "PosologiaOutros");
    d_->PosologiaOutros->setMaxLength(120);
    const std::pair<TGrupoOpcoes*, QLineEdit*> grupos[] = {{d_->x_Apres, d_->ApresOutros}, {d_->x_Via, d_->ViaOutros},
                                                           {d_->x_Pos, d_->PosologiaOutros}};
    int coluna = 0;
    for (const auto& [grupo, outros] : grupos) {
        auto* pilha = new QVBoxLayout;
        pilha->addWidget(grupo);
        pilha->addWidget(outros);
        pilha->addStretch();
        grade->addLayout(pilha, 1, coluna++);
        outros->setVisible(false);
        // The box of the typed phrase is there exactly while "Outros" is chosen.
        grupo->onClick = [grupo, outros] { outros->setVisible(grupo->ItemIndex() == grupo->count() - 1); };
    }

    auto* botoes = new QHBoxLayout;
    d_->IncluirMedicacao = nomeado(new QPushButton(QStringLiteral("Incluir Medicação"), painel), "IncluirMedicacao");
    d_->ExcluirMedicacao = nomeado(new QPushButton(QStringLiteral("Excluir Medicação"), painel), "ExcluirMedicacao");
    d_->ColocarComoPadrao = nomeado(new QPushButton(QStringLiteral("Colocar como Padrão"), painel), "ColocarComoPadrao");
    d_->BotaoReceitaMedica = nomeado(new QPushButton(QStringLiteral("Receita"), painel), "BotaoReceitaMedica");
    d_->BotaoReceitaMedica->setToolTip(QStringLiteral("Receita Médica"));
    d_->DiretoReceita = nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), painel), "DiretoReceita");
    for (QWidget* w : std::initializer_list<QWidget*>{d_->IncluirMedicacao, d_->ExcluirMedicacao, d_->ColocarComoPadrao})
        botoes->addWidget(w);
    botoes->addStretch();
    botoes->addWidget(d_->BotaoReceitaMedica);
    botoes->addWidget(d_->DiretoReceita);
    grade->addLayout(botoes, 2, 0, 1, 3);

    d_->GridReceita = nomeado(new ui::DBGrid(d_->xCPS7, d_->TabSheet5), "GridReceita");
    d_->GridReceita->setGridReadOnly(true);
    d_->GridReceita->allowAppend = false;
    d_->TabSheet5->layout()->addWidget(d_->GridReceita);
    colunasItensReceita();

    // The simple print of the record's print menu.
    d_->ReceitaMedica1 = nomeado(new QAction(QStringLiteral("&2 - Receita Médica"), this), "ReceitaMedica1");
    d_->MenuImprimeRel->addAction(d_->ReceitaMedica1);

    ui::connect(d_->IncluirMedicacao, &QPushButton::clicked, this, [this] { IncluirMedicacaoClick(); });
    ui::connect(d_->ExcluirMedicacao, &QPushButton::clicked, this, [this] { ExcluirMedicacaoClick(); });
    ui::connect(d_->ColocarComoPadrao, &QPushButton::clicked, this, [this] { ColocarComoPadraoClick(); });
    ui::connect(d_->BMI, &QPushButton::clicked, this, [this] { BMIClick(); });
    ui::connect(d_->BotaoReceitaMedica, &QPushButton::clicked, this, [this] { BotaoReceitaMedicaClick(); });
    ui::connect(d_->ReceitaMedica1, &QAction::triggered, this, [this] { ReceitaMedica1Click(d_->ImprimeTudo->isChecked()); });
    d_->w_Medicamento->installEventFilter(new Vigia(this, [this](QEvent&) { w_MedicamentoKeyDown(); }));
    // The page's show and hide follow the record's page changes.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this] { PaginaRegistroReceitas(); });
    const GanchosReceitas& g = Ganchos_Receitas();
    d_->BotaoReceitaMedica->setEnabled(g.ImprimeReceita || g.ImprimeReceitaA4);
    d_->ReceitaMedica1->setEnabled(bool(g.ImprimeReceita));

    ligaModelos();
}

void TCad_CPSMed::colunasItensReceita()
{
    ui::DataGridModel* m = d_->GridReceita->gridModel();
    m->clearColumns();
    if (ValorParametro("RM_2LINAS_MED") == QLatin1String("S")) {
        d_->GridReceita->addColumn(QStringLiteral("MEDICAMENTO"), QStringLiteral("Medicamento"), 260);
        d_->GridReceita->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 50);
        d_->GridReceita->addColumn(QStringLiteral("TIPO_ADM"), QStringLiteral("Via"), 140);
        d_->GridReceita->addColumn(QStringLiteral("TIPO_APRES"), QStringLiteral("Apresentação"), 140);
        d_->GridReceita->addColumn(QStringLiteral("TIPO_POSOLOGIA"), QStringLiteral("Posologia"), 220);
    } else {
        d_->GridReceita->addColumn(QStringLiteral("NOME"), QStringLiteral("Medicação"), 700);
    }
}

void TCad_CPSMed::PaginaRegistroReceitas()
{
    QWidget* p = d_->PageControl1->currentWidget();
    QWidget* antes = d_->paginaRegistroReceitas_;
    d_->paginaRegistroReceitas_ = p;
    if (p == d_->AbaImpressos && antes != d_->AbaImpressos) {
        AbaImpressosShow();
        if (d_->PageControl6->currentWidget() == d_->tsRecManual)
            tsRecManualShow();
        else if (d_->PageControl6->currentWidget() == d_->TabSheetReceitaV2)
            carregaReceitaV2();
    } else if (p != d_->AbaImpressos && antes == d_->AbaImpressos) {
        AbaImpressosHide();
    }
}

void TCad_CPSMed::AbaImpressosShow()
{
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    const GanchosReceitas& g = Ganchos_Receitas();
    d_->BotaoReceitaMedica->setEnabled(g.ImprimeReceita || g.ImprimeReceitaA4);
    d_->ReceitaMedica1->setEnabled(bool(g.ImprimeReceita));
    d_->AbaImpressos->setFocus();
}

void TCad_CPSMed::AbaImpressosHide()
{
    dados_.CPS7->checkBrowseMode();
    dados_.CPS7->close();
    d_->TabReceita->close();
}

void TCad_CPSMed::IncluirMedicacaoClick()
{
    using WS_UNIDADE::Composicao;
    const std::optional<QuantidadeReceita> quantidade =
        WS_UNIDADE::composicaoCompleta(d_->w_Medicamento, d_->x_Apres, d_->x_Via, d_->x_Pos, d_->w_Quantidade);
    if (!quantidade)
        return;
    const QString nome = d_->w_Medicamento->text().trimmed();
    const Composicao c{nome, FraseApresentacao(d_->x_Apres->ItemIndex(), d_->ApresOutros->text()),
                       FraseVia(d_->x_Via->ItemIndex(), d_->ViaOutros->text()),
                       FrasePosologia(d_->x_Pos->ItemIndex(), d_->PosologiaOutros->text()), quantidade->valor};
    struct Limpa {
        TCad_CPSMed* m;
        ~Limpa()
        {
            m->w_Medicamento()->clear();
            m->w_Quantidade()->setText(QStringLiteral("1"));
        }
    } limpa{this};

    db::DataSet& itens = *dados_.CPS7;
    if (!itens.active())
        itens.open();
    itens.append();
    try {
        itens.field(QStringLiteral("NOME")).setAsString(
            TextoItemReceita(c.medicamento, c.quantidade, c.apresentacao, c.via, c.posologia));
        itens.field(QStringLiteral("MEDICAMENTO")).setText(c.medicamento);
        if (c.quantidade)
            itens.field(QStringLiteral("QUANTIDADE")).setValue(*c.quantidade);
        itens.field(QStringLiteral("POSOLOGIA")).setAsString(CodigoOpcaoReceita(d_->x_Pos->ItemIndex()));
        itens.field(QStringLiteral("VIA")).setAsString(CodigoOpcaoReceita(d_->x_Via->ItemIndex()));
        itens.field(QStringLiteral("ADMINISTRACAO")).setAsString(CodigoOpcaoReceita(d_->x_Apres->ItemIndex()));
        itens.field(QStringLiteral("TIPO_POSOLOGIA")).setAsString(c.posologia);
        itens.field(QStringLiteral("TIPO_ADM")).setAsString(c.via);
        itens.field(QStringLiteral("TIPO_APRES")).setAsString(c.apresentacao);
        itens.post();
    } catch (...) {
        // The new row goes; the failure itself reaches the error handler, so that an item
        // that was not stored never looks as if it were.
        if (itens.state() == db::State::Insert)
            itens.cancel();
        throw;
    }
}

void TCad_CPSMed::ExcluirMedicacaoClick()
{
    db::DataSet& itens = *dados_.CPS7;
    if (!itens.active() || itens.isEmpty())
        return;
    itens.checkBrowseMode();
    itens.remove();
}

void TCad_CPSMed::ColocarComoPadraoClick()
{
    const std::optional<QuantidadeReceita> quantidade =
        WS_UNIDADE::composicaoCompleta(d_->w_Medicamento, d_->x_Apres, d_->x_Via, d_->x_Pos, d_->w_Quantidade);
    if (!quantidade)
        return;
    const QString nome = d_->w_Medicamento->text().trimmed();
    const TDados::Conexoes& c = dados_.conexoes();
    db::DataSet padrao(c.Fatura, c.TransFatura);
    padrao.sql().setLines({QStringLiteral("SELECT * FROM BRASINDICE1"), QStringLiteral("WHERE CODIGO = :CODIGO")});
    padrao.param(QStringLiteral("CODIGO")).setValue(QVariant());
    padrao.setUpdateTable(QStringLiteral("BRASINDICE1"), QStringLiteral("CODIGO"));
    padrao.setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_BRASINDICE1"));
    padrao.open();
    padrao.append();
    try {
        padrao.field(QStringLiteral("MED_DESC")).setAsString(nome);
        padrao.field(QStringLiteral("VIA_ADMINISTRACAO")).setAsString(FraseVia(d_->x_Via->ItemIndex(), d_->ViaOutros->text()));
        padrao.field(QStringLiteral("APRESENTACAO"))
            .setAsString(FraseApresentacao(d_->x_Apres->ItemIndex(), d_->ApresOutros->text()));
        padrao.field(QStringLiteral("POSOLOGIA"))
            .setAsString(FrasePosologia(d_->x_Pos->ItemIndex(), d_->PosologiaOutros->text()));
        if (quantidade->valor)
            padrao.field(QStringLiteral("QTDE")).setValue(*quantidade->valor);
        padrao.field(QStringLiteral("MED_CODI")).setAsString(QStringLiteral("A"));
        padrao.post();
    } catch (...) {
        if (padrao.state() == db::State::Insert)
            padrao.cancel();
        throw;
    }
    padrao.transaction()->commitWork();
    d_->w_Medicamento->clear();
    d_->w_Quantidade->setText(QStringLiteral("1"));
}

void TCad_CPSMed::BMIClick()
{
    TConsultaVorstal* lista = CriaConsultaVorstal(this);
    if (lista->ShowBras() == 1)
        d_->w_Medicamento->setText(lista->BrasIndice());
}

void TCad_CPSMed::w_MedicamentoKeyDown()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Brasindice"));
    if (Consulta->ShowBras() == 1)
        d_->w_Medicamento->setText(Consulta->BrasIndice());
}

void TCad_CPSMed::BotaoReceitaMedicaClick()
{
    const GanchosReceitas& g = Ganchos_Receitas();
    const bool direto = d_->DiretoReceita->isChecked();
    if (ValorParametro("PapelReceita") == QLatin1String("A4")) {
        if (g.ImprimeReceitaA4)
            g.ImprimeReceitaA4(direto);
        return;
    }
    if (!g.ImprimeReceita)
        return;
    const MedidasReceita medidas = IniUser ? MedidasReceitaDoIni(*IniUser) : MedidasReceita{};
    db::DataSet& itens = *dados_.CPS7;
    if (!itens.active())
        itens.open();
    itens.first();
    g.ImprimeReceita(medidas, direto);
}

void TCad_CPSMed::ReceitaMedica1Click(bool direto)
{
    const GanchosReceitas& g = Ganchos_Receitas();
    if (!g.ImprimeReceita)
        return;
    db::DataSet& itens = *dados_.CPS7;
    if (!itens.active())
        itens.open();
    itens.first();
    g.ImprimeReceita(std::nullopt, direto);
}

GanchosReceitas& Ganchos_Receitas()
{
    static GanchosReceitas g;
    return g;
}
