// The board's window: search panel, the "Internados" tab with its drawn grid and the
// partial-discharge panel, the bottom panel of counts, legends and print options.
#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"

// Expects xLeitoPac, xInter2 and Inter2 to exist already, because the grids, edits and signals
// attach to them. It creates PageControl1, to which criaAbasMapa later adds its tabs. The signals
// are connected last, once the widgets their handlers use are in place.
void TOcupLeito::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    auto* busca = new QFrame(this);
    busca->setStyleSheet(QStringLiteral("QFrame { background-color: #87CEEB; }"));
    auto* lb = new QHBoxLayout(busca);
    lb->addWidget(new QLabel(QStringLiteral("Buscar"), busca));
    w_Busca = new QLineEdit(busca);
    // Sends the search box's events through the board's eventFilter before the box handles them.
    w_Busca->installEventFilter(this);
    lb->addWidget(w_Busca, 1);
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), busca);
    lb->addWidget(w_BuscaParcial);
    SpeedButton10 = new QPushButton(QStringLiteral("Limpar Consulta"), busca);
    lb->addWidget(SpeedButton10);
    raiz->addWidget(busca);

    PageControl1 = new QTabWidget(this);
    TabInternados = new QWidget(PageControl1);
    PageControl1->addTab(TabInternados, QStringLiteral("Internados"));
    auto* li = new QHBoxLayout(TabInternados);
    li->setContentsMargins(0, 0, 0, 0);
    DBGridPacientes = new TGradeLista("DBGridPacientes", TabInternados);
    DBGridPacientes->setDataSource(xLeitoPac.get());
    // The field names are also the keys desenhaCelula compares, so renaming one here means
    // renaming it there. The widths add up to 1112, and the panel beside the grid takes a fixed
    // 234.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"FOTO", "", 44},          {"CORONAVIRUS", "**", 30},   {"SEPSE", "*", 30},
        {"PRESCRICAO", "Presc.", 40}, {"EVOLUCAO", "Evol.", 38}, {"EXAMES", "Exame", 40},
        {"NOMEPACIENTE", "Paciente", 300}, {"CODIGOCPS", "Atend.", 60},
        {"A_NOME", "Unidade de Internação/Leito", 190}, {"A_DATAFAT", "Internado", 90},
        {"CONVENIO", "Profissional/Convênio", 250},
    };
    for (const auto& c : colunas)
        DBGridPacientes->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // 48 is what the last column needs: desenhaCelula writes three lines in it, at offsets 0, 16
    // and 32.
    DBGridPacientes->AjustaAlturaLinhas(48);
    // The grid hands each cell to the board through this hook, and keys and double clicks through
    // the two below. They capture the board itself, so it must outlive the grid's use of them.
    DBGridPacientes->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaCelula(p, o, i);
    };
    DBGridPacientes->teclaAntes = [this](QKeyEvent* tecla) { return DBGridPacientesKeyDown(tecla); };
    DBGridPacientes->onDblClick = [this](ui::DBGrid&) { EscolheLinha(); };
    li->addWidget(DBGridPacientes, 1);
    // With this policy Qt builds the menu from the actions added to the grid, so no menu handler
    // is needed.
    DBGridPacientes->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The three methods must keep the same signature, since their pointers share one type in this
    // list.
    for (auto [texto, acao] : {std::pair{"Mudar Paciente de Leito", &TOcupLeito::TransferenciaClick},
                               std::pair{"Ficha de Beira Leito", &TOcupLeito::FichaBeiraLeitoClick},
                               std::pair{"Ir para Prescrição do Paciente", &TOcupLeito::IrParaPrescricaoClick}}) {
        auto* item = new QAction(QString::fromUtf8(texto), DBGridPacientes);
        // The member pointer is captured by value because the loop variable is gone by the time
        // the action is triggered.
        connect(item, &QAction::triggered, this, [this, acao] { (this->*acao)(); });
        DBGridPacientes->addAction(item);
    }

    PanelAltas = new QFrame(TabInternados);
    PanelAltas->setFixedWidth(234);
    auto* la = new QVBoxLayout(PanelAltas);
    la->addWidget(new QLabel(QStringLiteral("Altas Parciais"), PanelAltas));
    DBGridAltas = new ui::DBGrid(xInter2.get(), PanelAltas);
    DBGridAltas->addColumn(QStringLiteral("A_DATA"), QStringLiteral("Data"), 75);
    DBGridAltas->addColumn(QStringLiteral("NOME"), QStringLiteral("Tratamento"), 130);
    DBGridAltas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    la->addWidget(DBGridAltas, 1);
    auto* datas = new QFormLayout;
    w_AltaMedico = new ui::DBEdit(PanelAltas);
    w_AltaFarmacia = new ui::DBEdit(PanelAltas);
    w_AltaAuditor = new ui::DBEdit(PanelAltas);
    // The edits are created before this loop because the tuples copy their pointers; created
    // later, they would be bound through pointers not yet set.
    for (auto [campo, edit, rotulo] : {std::tuple{"ALTAMEDICO", w_AltaMedico, "Médico"},
                                       std::tuple{"ALTAFARMACIA", w_AltaFarmacia, "Farmácia"},
                                       std::tuple{"ALTAAUDITOR", w_AltaAuditor, "Auditoria"}}) {
        // Same source as the grid above, so the three dates follow the row selected in it.
        edit->bind(xInter2.get(), QString::fromLatin1(campo));
        // Blocks typing in these fields even while the dataset is being edited.
        edit->setDataReadOnly(true);
        datas->addRow(QString::fromUtf8(rotulo), edit);
    }
    la->addLayout(datas);
    auto* botoesAltas = new QHBoxLayout;
    BotaoAlterar = new QPushButton(QStringLiteral("Alterar"), PanelAltas);
    BotaoGravar = new QPushButton(QStringLiteral("Gravar"), PanelAltas);
    BotaoCancelar = new QPushButton(QStringLiteral("Cancelar"), PanelAltas);
    for (QPushButton* b : {BotaoAlterar, BotaoGravar, BotaoCancelar})
        botoesAltas->addWidget(b);
    la->addLayout(botoesAltas);
    BotaoTransferencia = new QPushButton(QStringLiteral("Transferência"), PanelAltas);
    la->addWidget(BotaoTransferencia);
    li->addWidget(PanelAltas);
    // The stretch of 1 gives the tabs the spare height; the search panel and the two bottom rows
    // keep their own.
    raiz->addWidget(PageControl1, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Internados:"), this));
    w_TotalPac = new QLabel(QStringLiteral("0"), this);
    rodape->addWidget(w_TotalPac);
    auto* sepse = new QLabel(QStringLiteral("* Indicação de Sepse"), this);
    // Dark shades of the legend's red and green: the pure ones do not read on the window's grey.
    sepse->setStyleSheet(QStringLiteral("color: #b00000;"));
    rodape->addWidget(sepse);
    auto* corona = new QLabel(QStringLiteral("Corona Vírus"), this);
    corona->setStyleSheet(QStringLiteral("color: #006400;"));
    rodape->addWidget(corona);
    rodape->addWidget(new QLabel(QStringLiteral("Temperatura:"), this));
    w_Temperatura = new QLabel(this);
    rodape->addWidget(w_Temperatura);
    rodape->addStretch();
    // The print options on a row of their own under the legends and the buttons: on one
    // row they widened the board past a 1366-pixel screen, its close button out of reach.
    auto* opcoes = new QHBoxLayout;
    w_Direto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    w_OrdenarAla = new QCheckBox(QStringLiteral("Ordenar por ALa"), this);
    w_OrdenarProfissional = new QCheckBox(QStringLiteral("Ordenar por Profissional"), this);
    w_ExibirProfissional = new QCheckBox(QStringLiteral("Exibir Profissional"), this);
    w_MapaVagos = new QCheckBox(QStringLiteral("Mapa de Leitos Vagos."), this);
    for (QCheckBox* c : {w_Direto, w_OrdenarAla, w_OrdenarProfissional, w_ExibirProfissional, w_MapaVagos})
        opcoes->addWidget(c);
    opcoes->addStretch();
    BotaoPacientesInternados = new QPushButton(QStringLiteral("Pacientes Internados"), this);
    // The ampersand makes Alt+F the shortcut.
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar Busca"), this);
    BotaoEtiqueta = new QPushButton(QStringLiteral("Etiqueta"), this);
    BotaoTLP2844 = new QPushButton(QStringLiteral("TLP 2844"), this);
    BotaoBematech = new QPushButton(QStringLiteral("Bematech"), this);
    for (QPushButton* b : {BotaoEtiqueta, BotaoTLP2844, BotaoBematech})
        rodape->addWidget(b);
    rodape->addWidget(BotaoPacientesInternados);
    rodape->addWidget(BotaoFechar);
    // The order of these two calls puts the counts and buttons above the print options.
    raiz->addLayout(rodape);
    raiz->addLayout(opcoes);

    // textChanged also fires when code changes the text, not just on typing, so clearing the box
    // from a method runs the search handler too.
    connect(w_Busca, &QLineEdit::textChanged, this, [this] { w_BuscaChange(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { LimparConsultaClick(); });
    connect(BotaoFechar, &QPushButton::clicked, this, [this] { BotaoFecharClick(); });
    connect(BotaoPacientesInternados, &QPushButton::clicked, this, [this] { PacientesInternadosClick(); });
    connect(BotaoTransferencia, &QPushButton::clicked, this, [this] { TransferenciaClick(); });
    connect(BotaoEtiqueta, &QPushButton::clicked, this, [this] { EtiquetaClick(); });
    connect(BotaoTLP2844, &QPushButton::clicked, this, [this] { TLP2844Click(); });
    connect(BotaoBematech, &QPushButton::clicked, this, [this] { BematechClick(); });
    connect(BotaoAlterar, &QPushButton::clicked, this, [this] { BotaoAlterarClick(); });
    connect(BotaoGravar, &QPushButton::clicked, this, [this] { BotaoGravarClick(); });
    connect(BotaoCancelar, &QPushButton::clicked, this, [this] { BotaoCancelarClick(); });
    // The two orderings exclude each other, though both may be off. Unchecking the other box emits
    // toggled(false), which its handler ignores, so the pair does not call back and forth.
    connect(w_OrdenarAla, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            w_OrdenarProfissional->setChecked(false);
    });
    connect(w_OrdenarProfissional, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            w_OrdenarAla->setChecked(false);
    });
    // A change in the patient list, such as a move to another row, first updates the board for
    // that row and then opens its partial discharges.
    connect(xLeitoPac.get(), &db::DataSource::dataChanged, this, [this] {
        xLeitoPacDataChange();
        AbreAltasParciais();
    });
    // The edit, save and cancel buttons depend on the state of Inter2, so they are set again
    // whenever it changes.
    connect(Inter2.get(), &db::DataSet::stateChanged, this, [this] { AtualizaBotoesAltas(); });
    // No state change has reached the handler yet, so this first call gives the buttons their
    // starting state.
    AtualizaBotoesAltas();
}

// Keeps each patient's photo in fotos_, because the grid asks for it at every repaint of the cell
// and a query each time would slow down scrolling.
QPixmap TOcupLeito::fotoDaGrade(qint64 codigopac)
{
    const auto achada = fotos_.constFind(codigopac);
    // A null pixmap stored earlier counts as found, so a patient without a photo is not looked up
    // again.
    if (achada != fotos_.constEnd())
        return *achada;
    // Declared outside the try so that no photo, an unreadable image or any exception all end in
    // the same null pixmap. A failure here must not break the painting of the grid.
    QPixmap figura;
    try {
        // SGBD may be null; FotoPaciente then receives null pointers for both the database and the
        // transaction.
        const std::optional<QByteArray> jpeg =
            FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigopac);
        QImage imagem;
        if (jpeg && imagem.loadFromData(*jpeg))
            figura = QPixmap::fromImage(imagem);
    } catch (...) {
    }
    // Stored even when null, which is what makes the early return above work for patients without
    // a photo.
    fotos_.insert(codigopac, figura);
    return figura;
}

// Paints the whole cell itself: background, then an icon, photo or text chosen by the column's
// field name. The values come from the current record of LeitoPac, so that record must be the row
// being painted; the index supplies only the row number and the column.
bool TOcupLeito::desenhaCelula(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& d = *LeitoPac;
    const QRect celula = opcao.rect;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const int sepse = d.field(QStringLiteral("SEPSE")).asInteger();
    // The row is passed counting from 1, so the first line of the grid arrives as 1. The sepsis
    // value and the selection also take part in the choice, and the palette supplies the selection
    // colours.
    const desenholistas::CoresLinha cores =
        desenholistas::CoresInternado(indice.row() + 1, sepse, QColor(0xD8, 0xE6, 0xFA), selecionada,
                                      opcao.palette.highlight().color(), opcao.palette.highlightedText().color());
    // Paired with the restore at the end, so the pen set here does not leak into the next cell. A
    // return added in between would break the pair.
    p->save();
    p->fillRect(celula, cores.fundo);
    p->setPen(cores.texto);
    // The field name is looked up by position, so the branches below do not depend on the order of
    // the columns.
    const QString coluna = DBGridPacientes->columns()[size_t(indice.column())]->fieldName;
    // Drawing into the cell's rectangle scales the icon to fill it, without keeping its
    // proportions. A null pixmap is skipped and leaves the background alone.
    const auto icone = [&](int indiceIcone) {
        const QPixmap figura = desenholistas::Icone(indiceIcone);
        if (!figura.isNull())
            p->drawPixmap(celula, figura);
    };
    if (coluna == QLatin1String("FOTO")) {
        // The patient code is the cache key. With a null photo the cell shows just its background.
        const QPixmap foto = fotoDaGrade(d.field(QStringLiteral("CODIGOPAC")).asLargeInt());
        if (!foto.isNull())
            p->drawPixmap(celula, foto);
    } else if (coluna == QLatin1String("CORONAVIRUS")) {
        const int i = desenholistas::IconeCoronavirus(d.field(QStringLiteral("CORONAVIRUS")).asString());
        if (i != desenholistas::SemIcone)
            icone(i);
    } else if (coluna == QLatin1String("SEPSE")) {
        // The icon depends on the temperature as well as on the sepsis value, so both fields must
        // be in the query.
        const int i = desenholistas::IconeSepse(sepse, d.field(QStringLiteral("TEMPERATURA")).asFloat());
        if (i != desenholistas::SemIcone)
            icone(i);
    } else if (coluna == QLatin1String("PRESCRICAO")) {
        // PRESCRICAO being null leaves the cell empty whatever the lock field says. Otherwise "S"
        // in PRESCRICAOTRAVADA gives icon 18 and any other value, null included, icon 8.
        if (!d.field(QStringLiteral("PRESCRICAO")).isNull())
            icone(d.field(QStringLiteral("PRESCRICAOTRAVADA")).asString().trimmed() == QLatin1String("S") ? 18 : 8);
    } else if (coluna == QLatin1String("EVOLUCAO")) {
        // Only the presence of a value matters here and in EXAMES; its content is not shown.
        if (!d.field(QStringLiteral("EVOLUCAO")).isNull())
            icone(18);
    } else if (coluna == QLatin1String("EXAMES")) {
        if (!d.field(QStringLiteral("EXAMES")).isNull())
            icone(19);
    } else if (desenholistas::DesenhaTextoInternado(p, celula, d, coluna)) {
    } else if (coluna == QLatin1String("CONVENIO")) {
        // The empty branch above is deliberate: its condition does the drawing and returns true
        // when the column was one of its own. CONVENIO gets here because that call declined it.
        const bool sus = d.field(QStringLiteral("FROMCONVENIO")).asInteger() == 13;
        // Three lines in one 48-high cell: doctor at 0 in size 10 bold, insurer at 16 in size 9,
        // procedure at 32 in size 8. FROMCONVENIO equal to 13 turns only the doctor's line dark
        // blue.
        desenholistas::EscreveNaCelula(p, celula, 0, d.field(QStringLiteral("MEDICO")).asString(), 10, true,
                sus ? QColor(Qt::darkBlue) : QColor(Qt::black));
        desenholistas::EscreveNaCelula(p, celula, 16, d.field(QStringLiteral("CONVENIO")).asString(), 9, false, QColor(Qt::black));
        desenholistas::EscreveNaCelula(p, celula, 32, d.field(QStringLiteral("PROCEDIMENTO")).asString(), 8, false);
    }
    p->restore();
    // The same answer for every column, even one that matched no branch and received only its
    // background.
    return true;
}
