/*
 * Builds and drives the form for the checklist visits of one attendance. The questions are
 * described in a constant table, from which criaPaginas() creates the bound controls, so the table
 * decides what appears and which column each answer goes to. Abre() is the way in: it gets the
 * kept window, has Carrega() open the visits of the attendance, then applies the rights and
 * maximises. CodigoCPS holds the current attendance and is shared by loading, inserting, searching
 * and the header display. Callbacks on the data set validate the attendance, refresh the header on
 * each scroll and demand a date before posting.
 */
#include "consultation/documents/xCad_visita.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"

namespace {
namespace WS_UNIDADE {

// How a question is entered.
enum class Entrada { SimNaoNA, SimNao, Opcoes, Texto, Memo };

// One question of the checklist: the column that stores the answer, the caption and the kind of
// control. The column name also becomes the control's object name and its key in Campos, so it has
// to be unique in the table; a repeated name would replace the earlier control in the map.
// Captions may repeat, as "Dispositivo" does.
struct Pergunta {
    const char* coluna;
    const char* legenda;
    Entrada entrada;
    const char* opcoes;   // "code|caption;code|caption" for Opcoes
};

// A titled box of questions. The initializer_list does not own its elements: their array lives as
// long as the object it was brace-initialised in, which for the static table below is the whole
// program. A Secao assembled at run time from a temporary list would be left pointing at destroyed
// questions.
struct Secao {
    // Used directly as an index into the two-element arrays of criaPaginas(), so no other value is
    // allowed.
    int pagina;   // 0 "Dados", 1 "Outras Informações"
    const char* titulo;
    std::initializer_list<Pergunta> perguntas;
};

// Boxes and questions appear on screen in the order written here. A new entry needs a column of
// the same name in the result of the CADVISITA query; V.* brings in those of VISITA_INTENSIVISTA.
// In the option lists the code before the bar is what gets stored, so changing a code changes the
// meaning of rows already saved, while changing a caption does not.
const Secao secoesVisita[] = {
    {0, "Problemas", {{"PROBLEMAS", "", Entrada::Memo, ""}}},
    {0,
     "Profilaxias",
     {
         {"CABECA_ELEVADA", " Cabeceira Elevada ", Entrada::SimNaoNA, ""},
         {"HIGIENE_ORAL", " Higiene Oral Com Clorexidine ", Entrada::SimNaoNA, ""},
         {"ASPIRACAO_SECRECAO", " Aspiração Secreção Sub-glótica ", Entrada::SimNaoNA, ""},
         {"NECESSITA_PROFIL_TROMBO", " Necessita Profil. Trompoembolismo Venoso ? ", Entrada::SimNaoNA, ""},
         {"ESTA_USO", " Está em uso ", Entrada::SimNaoNA, ""},
         {"ESTA_USO_QUAL", "- Se Esta, Qual ?", Entrada::Opcoes,
          "1|HNF;2|HBPM;3|Mc;4|Fondaparinux   ;5|Rivaroxaban"},
         {"NECESSITA_PROFILAXIA_GASTRICA", " Necessita Profilaxia gástrica ", Entrada::SimNaoNA, ""},
         {"ESTA_USO2", " Está em uso ", Entrada::SimNaoNA, ""},
         {"ESTA_USO2_QUAL", "- Se Está Qual ?", Entrada::Opcoes, "1|Bloq H2/Antak;2|Bloq H+/Omeprazol"},
         {"NECESSITA_PROFILAXIA_OFTALMO", " Necessita Profilaxia lesão oftalmológica ", Entrada::SimNaoNA, ""},
         {"ESTA_USO3", " Está em uso ? ", Entrada::SimNaoNA, ""},
     }},
    {0,
     "Nutrição",
     {
         {"NUTRIDO_HOJE", " Pode Ser nutrido hoje ? ", Entrada::SimNaoNA, ""},
         {"VET_PLENO", " VET Pleno ? ", Entrada::SimNaoNA, ""},
         {"VIAS_S_NUTRICIONAL", " Vias de suporte nutricional ", Entrada::Opcoes, "1|VO;2|NE;3|NPT"},
         {"ACOMPANHA_V_EFETIVO", " Acompanha o volume efetivo ", Entrada::SimNaoNA, ""},
         {"VOLUME_PRESCRITO", "Volume Prescrito", Entrada::Texto, ""},
         {"VOLUME_ADM", "Volume Administrativo", Entrada::Texto, ""},
     }},
    {0,
     "Intervenções terapêuticas e dispositivos invasivos",
     {
         {"EM_USO_ANTIB", "Em Uso de Antibiótico", Entrada::SimNao, ""},
         {"EM_USO_ANTIB_QUAL", "- Se usa, qual ?", Entrada::Texto, ""},
         {"PODE_S_SUSPENSO", "Pode ser suspenso ?", Entrada::SimNao, ""},
         {"FOI_SUSPENSO", "Foi Suspenso ?", Entrada::SimNao, ""},
         {"DISPOSITIVO1", "Dispositivo", Entrada::Texto, ""},
         {"PODE_S_REMOVIDO1", "Pode ser Remolvido ?", Entrada::SimNao, ""},
         {"DESEJA_REMOVER1", "Deseja Remover ?", Entrada::SimNao, ""},
         {"DISPOSITIVO2", "Dispositivo", Entrada::Texto, ""},
         {"PODE_S_REMOVIDO2", "Pode ser Remolvido ?", Entrada::SimNao, ""},
         {"DESEJA_REMOVER2", "Deseja Remover ?", Entrada::SimNao, ""},
         {"DISPOSITIVO3", "Dispositivo", Entrada::Texto, ""},
         {"PODE_S_REMOVIDO3", "Pode ser Remolvido ?", Entrada::SimNao, ""},
         {"DESEJA_REMOVER3", "Deseja Remover ?", Entrada::SimNao, ""},
     }},
    {1,
     "Suporte Ventilatório",
     {
         {"VMI", "Em Uso VMI ?", Entrada::SimNaoNA, ""},
         // The ratio is a measured value: typed, never chosen among the insulin routes.
         {"REL_PA", "Rel.PaO2/FiO2", Entrada::Texto, ""},
         {"PLATO", "Platô < 30", Entrada::SimNao, ""},
         {"VC", "VC < 8 ml / kg:", Entrada::SimNao, ""},
         {"PRESSAO_BALONETE", "Pressão do Balonete dentro da meta ?", Entrada::SimNaoNA, ""},
         {"PODE_INICIA_DESMAME", " Pode iniciar Desmame VM ", Entrada::SimNaoNA, ""},
         {"TESTE_AUTONOMIA", " Teste de autonomia ", Entrada::SimNaoNA, ""},
     }},
    {1,
     "Sedação , analgesia e delirium",
     {
         {"USO_SEDACAO", " Uso de sedação ", Entrada::SimNao, ""},
         {"SEDACAO_META_ESPERADA", " Uso de sedação dentro da meta Esperada ? ", Entrada::SimNao, ""},
         {"NIVEL_SEDACAO", " Nível de Sedação ", Entrada::Opcoes, "1|Superficial;2|Profunda"},
         {"CONTROLE_DOR", " Controle apropriado da dor? ", Entrada::SimNaoNA, ""},
         {"DELIRIUM_AVALIACAO_CAM_ICU", " Delirium Avaliado pelo CAM-ICU ? ", Entrada::SimNao, ""},
         {"DELIRIUM", " Há delírio", Entrada::SimNaoNA, ""},
     }},
    {1,
     "Controle glicêmico",
     {
         {"PROTOCOLO_GLICEMICO", "Protocolo de Controle Glicêmico ?", Entrada::SimNao, ""},
         {"VIA_ADM_INSULINA", "Via de administração da insulina Regular ? ", Entrada::Opcoes,
          "1|SC;2|IV - Dose nas últimas 24h"},
         {"NUMERO_AFERICOES", "Número total de aferições", Entrada::Opcoes,
          "1|Num HGT(hora < 60;2|60-140;3|141-180;4|>180"},
     }},
    {1, "Plano", {{"PLANO", "", Entrada::Memo, ""}}},
};

}  // namespace WS_UNIDADE
}  // namespace

TCad_Visita::TCad_Visita(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Visita do Intensivista Não Plantonista"));
    const auto& c = Dados->conexoes();
    CADVISITA = new db::DataSet(c.Fatura, c.TransFatura, this);
    CADVISITA->setObjectName(QStringLiteral("CADVISITA"));
    // The plan is joined on the attendance's own plan: one row per visit.
    CADVISITA->sql().setLines({
        QStringLiteral("SELECT V.*, C.CORONAVIRUS, P.A_NOME, CV.A_NOME AS NOMECONVENIO FROM VISITA_INTENSIVISTA V"),
        QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOCPS = V.CODIGOCPS)"),
        QStringLiteral("LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO)"),
        QStringLiteral("LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("WHERE V.CODIGOCPS = :CODIGOCPS"),
        QStringLiteral("ORDER BY V.INDICE"),
    });
    // The query joins several tables, so the one to be written and its key are named here; the
    // patient, plan and CORONAVIRUS columns come from the other tables. The inner join needs an
    // attendance for the visit to appear, while the left joins keep a visit whose patient or plan
    // is not found.
    CADVISITA->setUpdateTable(QStringLiteral("VISITA_INTENSIVISTA"), QStringLiteral("INDICE"));
    CADVISITA->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_VISITA_INTENSIVISTA"));
    XCADVISITA = new db::DataSource(CADVISITA, this);
    setDataSource(XCADVISITA);
    setKeyFields(QStringLiteral("INDICE"));
    Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Número"), 60);
    Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    PageControl->tabBar()->hide();

    // The header.
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Número")));
    auto* numero = new ui::DBEdit(XCADVISITA, QStringLiteral("INDICE"));
    numero->setReadOnly(true);
    Campos.insert(QStringLiteral("INDICE"), numero);
    cabecalho->addWidget(numero);
    BotaoIrPara = new QToolButton;
    BotaoIrPara->setText(QStringLiteral("..."));
    BotaoIrPara->setToolTip(QStringLiteral("Ir Para"));
    cabecalho->addWidget(BotaoIrPara);
    BotaoAuditoria = new QToolButton;
    BotaoAuditoria->setText(QStringLiteral("A"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditória - F12"));
    cabecalho->addWidget(BotaoAuditoria);
    BotaoAjuda = new QToolButton;
    BotaoAjuda->setText(QStringLiteral("?"));
    cabecalho->addWidget(BotaoAjuda);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data")));
    auto* data = new ui::DBEdit(XCADVISITA, QStringLiteral("DATA"));
    data->setEditMask(QStringLiteral("!99/99/9900 00:00;1;_"));
    Campos.insert(QStringLiteral("DATA"), data);
    cabecalho->addWidget(data);
    LabelAlta = new QLabel;
    LabelAlta->setObjectName(QStringLiteral("LabelAlta"));
    cabecalho->addWidget(LabelAlta);
    cabecalho->addStretch();
    // The text is a fallback: setPixmap() replaces a label's text, so the words remain when the
    // picture file does not exist.
    FiguraCovid = new QLabel(QStringLiteral("COVID-19"));
    FiguraCovid->setObjectName(QStringLiteral("FiguraCovid"));
    FiguraPulmao = new QLabel(QStringLiteral("Pulmão"));
    FiguraPulmao->setObjectName(QStringLiteral("FiguraPulmao"));
    if (ExisteFigura(QStringLiteral("covid.bmp")))
        FiguraCovid->setPixmap(QPixmap(PastaFiguras() + QStringLiteral("/covid.bmp")));
    if (ExisteFigura(QStringLiteral("pulmao.bmp")))
        FiguraPulmao->setPixmap(QPixmap(PastaFiguras() + QStringLiteral("/pulmao.bmp")));
    // Both start hidden; mostraAtendimento() decides which one to show once an attendance is
    // loaded.
    FiguraCovid->hide();
    FiguraPulmao->hide();
    cabecalho->addWidget(FiguraCovid);
    cabecalho->addWidget(FiguraPulmao);

    auto* corpo = new QVBoxLayout(TabCadastro);
    corpo->addLayout(cabecalho);
    Paginas = new QTabWidget;
    corpo->addWidget(Paginas, 1);
    // Needs Paginas and XCADVISITA to exist already, since it adds tabs to the one and binds its
    // controls to the other.
    criaPaginas();
    PageControl->setCurrentWidget(TabCadastro);

    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    buttonBar()->addWidget(BotaoImprimir);
    buttonBar()->addWidget(DiretoImpressora);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    // Qt does not support exceptions leaving a slot, so the handlers run inside the guard, which
    // matters because their database calls and refusals can throw.
    connect(BotaoIrPara, &QToolButton::clicked, this, [this] { ui::guarded([this] { IrParaNumero(); }); });
    connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ui::guarded([this] { Imprimir(); }); });

    // Applied at each open because Carrega() closes and reopens the set for every attendance. From
    // then on, giving CODIGOCPS a value runs validaAtendimento(), including the assignment made by
    // include().
    CADVISITA->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).required = true;
        ds.field(QStringLiteral("CODIGOCPS")).onValidate = [this](db::Field& f) { validaAtendimento(f); };
    };
    // The callbacks are installed while the set is still closed, so the first open in Carrega()
    // already finds them.
    CADVISITA->afterScroll = [this](db::DataSet&) { mostraAtendimento(); };
    CADVISITA->beforePost = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("DATA")).isNull())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("por favor informe à data para continuar!"));
    };
}

// Creates the two scrollable tabs and turns each entry of secoesVisita into a box of controls
// bound to its column. The row counter restarts in each box; every question takes one grid row,
// and each control is registered in Campos.
void TCad_Visita::criaPaginas()
{
    namespace d = WS_UNIDADE;
    QWidget* paginas[2];
    QVBoxLayout* colunas[2];
    const char* titulos[2] = {"Dados", "Outras Informações"};
    for (int i = 0; i < 2; ++i) {
        auto* rolagem = new QScrollArea;
        // Lets the page follow the width of the scroll area instead of staying at its own size
        // hint.
        rolagem->setWidgetResizable(true);
        paginas[i] = new QWidget;
        colunas[i] = new QVBoxLayout(paginas[i]);
        rolagem->setWidget(paginas[i]);
        Paginas->addTab(rolagem, QString::fromUtf8(titulos[i]));
    }
    for (const d::Secao& s : d::secoesVisita) {
        auto* caixa = new QGroupBox(QString::fromUtf8(s.titulo));
        auto* grade = new QGridLayout(caixa);
        int linha = 0;
        for (const d::Pergunta& p : s.perguntas) {
            // Column names are plain ASCII, whereas captions contain accents and have to be
            // decoded as UTF-8.
            const QString coluna = QString::fromLatin1(p.coluna);
            const QString legenda = QString::fromUtf8(p.legenda);
            QWidget* controle = nullptr;
            switch (p.entrada) {
            case d::Entrada::Memo:
                controle = new ui::DBMemo(XCADVISITA, coluna);
                // A memo uses both grid columns and shows no caption of its own; the box title
                // serves as its heading.
                grade->addWidget(controle, linha++, 0, 1, 2);
                break;
            case d::Entrada::Texto: {
                auto* e = new ui::DBEdit(XCADVISITA, coluna);
                grade->addWidget(new QLabel(legenda), linha, 0);
                // Label and edit share one row: the counter moves on only after the second widget
                // is placed.
                grade->addWidget(e, linha++, 1);
                controle = e;
                break;
            }
            // The three remaining kinds all become a radio group and differ only in their captions
            // and stored values.
            default: {
                auto* g = new ui::DBRadioGroup(legenda);
                QStringList legendas, valores;
                if (p.entrada == d::Entrada::Opcoes) {
                    for (const QString& o : QString::fromUtf8(p.opcoes).split(QLatin1Char(';'))) {
                        // For "1|VO;2|NE;3|NPT" the split on semicolons gives three parts, and
                        // "2|NE" yields the value "2" and the caption "NE". Neither separator can
                        // therefore appear inside a code, nor a semicolon inside a caption.
                        valores << o.section(QLatin1Char('|'), 0, 0);
                        legendas << o.section(QLatin1Char('|'), 1);
                    }
                } else {
                    legendas = {QStringLiteral("Sim"), QStringLiteral("Não")};
                    // Yes and no are stored as S and N; the optional third choice, NA, is stored
                    // as "0". Captions and values are matched by position, so both lists must grow
                    // together.
                    valores = {QStringLiteral("S"), QStringLiteral("N")};
                    if (p.entrada == d::Entrada::SimNaoNA) {
                        legendas << QStringLiteral("NA");
                        valores << QStringLiteral("0");
                    }
                }
                g->setItems(legendas, valores);
                // As many columns as choices puts all the buttons on one line.
                g->setColumns(int(legendas.size()));
                g->bind(XCADVISITA, coluna);
                grade->addWidget(g, linha++, 0, 1, 2);
                controle = g;
            }
            }
            controle->setObjectName(coluna);
            Campos.insert(coluna, controle);
        }
        colunas[s.pagina]->addWidget(caixa);
    }
    // The trailing stretch absorbs spare height, which keeps the boxes packed at the top of a
    // page.
    for (QVBoxLayout* c : colunas)
        c->addStretch();
}

TCad_Visita::~TCad_Visita()
{
    // Withdraws this form from the kept entry that Abre() and Instancia() read.
    ui::KeptSubWindow<TCad_Visita>::of().forget(this);
}

TCad_Visita* TCad_Visita::Instancia()
{
    return ui::KeptSubWindow<TCad_Visita>::of().form;
}

// Shows the visits of an attendance and returns what ensure() reports about the window. Carrega()
// comes before FormActivate(), so the latter finds the set open and just applies the rights.
bool TCad_Visita::Abre(QMdiArea& area, int codigocps)
{
    auto& kept = ui::KeptSubWindow<TCad_Visita>::of();
    const bool nova = kept.ensure(area, [] { return new TCad_Visita; }, Qt::FramelessWindowHint);
    TCad_Visita* janela = kept.form;
    janela->janela_ = kept.window;
    janela->Carrega(codigocps);
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_Visita::Carrega(int codigocps)
{
    // Stored before the set is opened: mostraAtendimento() falls back to this number when no visit
    // row can supply one, and opening may already trigger it through afterScroll.
    CodigoCPS = codigocps;
    CADVISITA->close();
    CADVISITA->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    CADVISITA->open();
    // The query sorts by INDICE, so the last row is the visit with the highest number.
    CADVISITA->last();
    Paginas->setCurrentIndex(0);
    // Called explicitly so that the header is also right for an attendance without visits, where
    // there is no row to scroll to.
    mostraAtendimento();
}

void TCad_Visita::updateButtons()
{
    ui::EntryForm::updateButtons();
    const bool navegando = CADVISITA && CADVISITA->state() == db::State::Browse;
    // The base class can call this while the constructor is still running, and setDataSource()
    // comes before the header buttons are created, hence the tests for null. Both buttons are
    // usable in browse state alone, so nobody leaves a row halfway through an edit.
    if (BotaoIrPara) {
        BotaoIrPara->setEnabled(navegando);
        BotaoAuditoria->setEnabled(navegando);
    }
}
