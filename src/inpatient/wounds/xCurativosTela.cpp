// The controls of the wound-dressing screen: header strip, body map, lesion list, pages
// and the commands below them.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "inpatient/wounds/xCurativos.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xPaginasLesao.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// The button is created without a parent; the widget that carries the layout becomes its owner, so
// callers keep a plain pointer and must not delete it. The object name goes through Latin-1 and
// must stay plain ASCII, while caption and hint go through UTF-8 because they hold accents, as in
// "Auditória".
QToolButton* botao(QHBoxLayout* l, const char* nome, const char* texto, const char* dica)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(dica));
    l->addWidget(b);
    return b;
}

// Same ownership as `botao`, but for a push button. The hint defaults to an empty text, with which
// Qt shows no tooltip.
QPushButton* botaoTexto(QHBoxLayout* l, const char* nome, const char* texto, const char* dica = "")
{
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QString::fromUtf8(dica));
    l->addWidget(b);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

// The data sources must exist before this runs: each box receives the pointer's value at
// construction, so a source created later would not reach it. Apart from the event filter at the
// end, no behaviour is attached here.
QWidget* TCurativos::criaCabecalho()
{
    namespace u = WS_UNIDADE;
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("PanelCPS1"));
    // The strip wraps within the window's width: each caption stays on the row of its box
    // and buttons, and the names that fill in once a row is chosen push no box off the screen.
    auto* linhas = new ui::FlowLayout(faixa);
    linhas->setContentsMargins(2, 2, 2, 2);
    // Layout of the group being filled. `grupo` replaces it, and both `campo` and the button
    // helper add to whatever it points at, so the order of the calls below decides what stays
    // together when the strip wraps. It is null until the first `grupo()`, which must therefore
    // come before any control.
    QHBoxLayout* l = nullptr;
    const auto grupo = [&] { l = linhas->addGroup(); };
    // Adds the caption, then the bound box, to the current group, and returns the box so that the
    // caller can set what is special to it. `l` is captured by reference, so the lambda follows
    // each new group.
    const auto campo = [&](const char* legenda, const char* nome, const char* coluna, db::DataSource* fonte) {
        l->addWidget(new QLabel(QString::fromUtf8(legenda)));
        auto* e = new ui::DBEdit(fonte, QString::fromLatin1(coluna));
        e->setObjectName(QString::fromLatin1(nome));
        l->addWidget(e);
        return e;
    };
    grupo();
    EditCodigo = campo("Codigo", "EditCodigo", "INDICE", xPELEGRUPO_INFO);
    EditCodigo->setDataReadOnly(true);
    BotaoCodigo = u::botao(l, "BotaoCodigo", "...", "Vai para o Registro...- F6");
    u::botao(l, "SpeedButton4", "?", "");
    grupo();
    // This box hangs on the lesion source while its neighbours hang on the record source: its
    // number belongs to the current lesion row and changes with the row.
    DBEdit1 = campo("Quantidade de Avaliações Realizadas", "DBEdit1", "QNTAREALIZADAS", xPeleGrupo);
    DBEdit1->setDataReadOnly(true);
    grupo();
    w_DataHora = campo("Data", "w_DataHora", "DATA", xPELEGRUPO_INFO);
    w_DataHora->setEditMask(QStringLiteral("!99/99/9900 00:00;1;_"));
    grupo();
    w_Medico = campo("Profissional", "w_Medico", "A_MEDICOS", xPELEGRUPO_INFO);
    w_Medico->setToolTip(QStringLiteral("Espaço p/ Ultimo Cadastro"));
    SpeedButton1 = u::botao(l, "SpeedButton1", "...", "Busca Profissional");
    // The label is created empty inside the call and gets its object name further down, together
    // with the two patient labels.
    l->addWidget(w_med = new QLabel);
    grupo();
    w_CodigoCPS = campo("Atendimento", "w_CodigoCPS", "CODIGOCPS", xPELEGRUPO_INFO);
    SpeedButton2 = u::botao(l, "SpeedButton2", "...", "Buscar pelo Paciente");
    SpeedButton3 = u::botao(l, "SpeedButton3", "...", "Busca pelo Mapa de Ocupação");
    l->addWidget(w_codigopac = new QLabel);
    l->addWidget(w_paciente = new QLabel);
    grupo();
    BotaoAuditoria = u::botao(l, "BotaoAuditoria", "Auditória", "Auditória - F12");
    w_med->setObjectName(QStringLiteral("w_med"));
    w_codigopac->setObjectName(QStringLiteral("w_codigopac"));
    w_paciente->setObjectName(QStringLiteral("w_paciente"));
    // The window itself filters the events of the three boxes the user can type in; the two
    // read-only boxes are left out. A new editable box that needs the same key or focus handling
    // has to be added to this list.
    for (QWidget* w : {static_cast<QWidget*>(w_DataHora), static_cast<QWidget*>(w_Medico), static_cast<QWidget*>(w_CodigoCPS)})
        w->installEventFilter(this);
    return faixa;
}

QWidget* TCurativos::criaLesoes()
{
    namespace u = WS_UNIDADE;
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("Menu_botoes"));
    // The width is fixed, slightly above the 180 of the single column, so the list does not take
    // room from the body map when the window grows.
    painel->setFixedWidth(200);
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = new ui::DBGrid;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The list, the lesion pages and the count in the header share this source, so all of them
    // follow one current row.
    DBGrid2->setDataSource(xPeleGrupo);
    DBGrid2->addColumn(QStringLiteral("NomeParteCorpo"), QStringLiteral("Parte do Corpo"), 180);
    v->addWidget(DBGrid2, 1);
    return painel;
}

QWidget* TCurativos::criaPaginas()
{
    // The order of the `addTab` calls fixes the page indexes: 0 "Definições", 1 "Anexo Imagens", 2
    // "Resumo", 3 "Atendimentos". A page inserted between them shifts the ones after it.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheet7 = new QWidget;
    TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
    auto* definicoes = new QVBoxLayout(TabSheet7);
    definicoes->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new wounds::PaginasLesao(xPeleGrupo, {});
    definicoes->addWidget(PageControl2);
    PageControl1->addTab(TabSheet7, QStringLiteral("Definições"));

    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    auto* anexo = new QVBoxLayout(TabSheet5);
    BancoImagens1 = BancoImagensQuadro::Cria(TabSheet5);
    anexo->addWidget(BancoImagens1);
    PageControl1->addTab(TabSheet5, QStringLiteral("Anexo Imagens"));

    auto* tela = new QScrollArea;
    tela->setObjectName(QStringLiteral("Tela_Principal"));
    // Lets the inner widget follow the width of the viewport; without it the content would keep
    // its own size inside the scroll area.
    tela->setWidgetResizable(true);
    // The member is a plain `QWidget*`, so the local `tela` is kept for `setWidget`, which needs
    // the scroll area type.
    Tela1 = tela;
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("Painel_Observacao"));
    auto* pl = new QVBoxLayout(painel);
    Texto = new QTextEdit;
    Texto->setObjectName(QStringLiteral("Texto"));
    pl->addWidget(Texto);
    // An explicit hide survives the showing of the page: the panel, and `Texto` inside it, stay
    // invisible until the panel itself is shown. Showing `Texto` alone is not enough.
    painel->hide();
    auto* area = new QWidget;
    auto* al = new QVBoxLayout(area);
    al->addWidget(painel);
    // The stretch takes the spare height, so the panel sits at the top of the page.
    al->addStretch(1);
    tela->setWidget(area);
    PageControl1->addTab(Tela1, QStringLiteral("Resumo"));

    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    auto* at = new QVBoxLayout(TabSheet4);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Atendimento")));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    linha->addWidget(Edit1);
    linha->addStretch(1);
    at->addLayout(linha);
    DBGrid1 = new ui::DBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(xAtendimentos);
    DBGrid1->addColumn(QStringLiteral("INDICE"), QStringLiteral("Indice"), 60);
    DBGrid1->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Profissional"), 80);
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    DBGrid1->addColumn(QStringLiteral("USER1"), QStringLiteral("User"), 60);
    at->addWidget(DBGrid1, 1);
    PageControl1->addTab(TabSheet4, QStringLiteral("Atendimentos"));
    // The image bank's page is wider than the others: each page asks for its own room.
    ui::sizeToCurrentPage(PageControl1);

    // The menu stands in no layout, so the window is given as its parent and destroys it. Its
    // "Cancelar" is a third command with that caption, beside `BitBtn3` for the lesion row and
    // `NaoConfirmar` for the record.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Cancelar1 = PopupMenu1->addAction(QStringLiteral("Cancelar"));
    Cancelar1->setObjectName(QStringLiteral("Cancelar1"));
    return PageControl1;
}

// The commands stand below the scrolled body, in sight wherever it is scrolled to: first
// the lesion row's, under the map and the list they act on, then the record's.
QWidget* TCurativos::criaRodape()
{
    namespace u = WS_UNIDADE;
    auto* comandos = new QWidget;
    comandos->setObjectName(QStringLiteral("PanelComandos"));
    auto* v = new QVBoxLayout(comandos);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Created without a parent; `addLayout` below hands it, with its three buttons, to `comandos`.
    // The row of `PanelBottom` is instead constructed on its widget, so its buttons are adopted as
    // they are added.
    auto* lesao = new QHBoxLayout;
    lesao->setContentsMargins(9, 4, 9, 0);
    BitBtn2 = u::botaoTexto(lesao, "BitBtn2", "Salvar");
    BitBtn3 = u::botaoTexto(lesao, "BitBtn3", "Cancelar");
    // "Excluir" appears twice in this footer: this one is for the lesion row, `Excluir` below for
    // the whole record. Tell them apart by object name, not by caption.
    BitBtn4 = u::botaoTexto(lesao, "BitBtn4", "Excluir");
    lesao->addStretch(1);
    v->addLayout(lesao);

    PanelBottom = new QWidget;
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    v->addWidget(PanelBottom);
    auto* l = new QHBoxLayout(PanelBottom);
    Button1 = u::botao(l, "Button1", "|<", "Primeiro Registro");
    Button2 = u::botao(l, "Button2", "<", "Registro Anterior");
    Button3 = u::botao(l, "Button3", ">", "Proximo Registro");
    Button4 = u::botao(l, "Button4", ">|", "Ultimo Registro");
    l->addSpacing(12);
    l->addWidget(new QLabel(QStringLiteral("Ação")));
    Incluir = u::botaoTexto(l, "Incluir", "Incluir");
    Alterar = u::botaoTexto(l, "Alterar", "Alterar");
    Excluir = u::botaoTexto(l, "Excluir", "Excluir", "Excluir");
    l->addWidget(new QLabel(QStringLiteral("Confirmação")));
    Confirmar = u::botaoTexto(l, "Confirmar", "Confirmar");
    NaoConfirmar = u::botaoTexto(l, "NaoConfirmar", "Cancelar");
    BitBtn1 = u::botaoTexto(l, "BitBtn1", "Imprimir");
    BitBtn5 = u::botaoTexto(l, "BitBtn5", "Copiar", "Copiar Prescrição Médica");
    l->addStretch(1);
    // The starting text stands until a change of state replaces it.
    Estado = new QLabel(QStringLiteral("Navegando..."));
    Estado->setObjectName(QStringLiteral("Estado"));
    l->addWidget(Estado);
    return comandos;
}
