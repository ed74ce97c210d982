// "Receitas" / "Modelo": the professional's printed-form templates (RECEITA), the import
// of another professional's template and of RTF files from a folder, what every change
// of inner tab prepares, the images of an issued printed form and the record's font
// buttons.
#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>

#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xImagensLaudo.h"
#include "consultation/xImprimirOculos.h"
#include "consultation/xRegrasModeloReceita.h"
#include "consultation/xTermoOdonto.h"
#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Gives back the typed pointer, so the long construction list below can name each object where it
// is created.
template <class W>
W* chamado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The owner filter of the template list: only the professional's own templates when the
// user's setting says so, else the shared ones too.
QString filtroDono()
{
    // Only an exact "S" hides the shared templates, those with owner 0; a missing setting reads as
    // "NADA" and keeps them. Both forms use :MEDICO, so callers bind the same parameter whichever
    // comes back.
    return BuscaParametroUsuario(QStringLiteral("Mostrasoasminhas"), QStringLiteral("NADA")) == QLatin1String("S")
               ? QStringLiteral("WHERE RECEITA.A_MEDICOS = :MEDICO")
               : QStringLiteral("WHERE (RECEITA.A_MEDICOS = 0 OR RECEITA.A_MEDICOS = :MEDICO)");
}

// Used for the field's size and for cutting file names in ImportaDiscoClick, so that a title
// compared there has the length the column holds.
constexpr int TamanhoTituloModelo = 50;

}  // namespace WS_UNIDADE
}  // namespace

// Creates the datasets, the template page, the extra buttons on other pages and their handlers. No
// dataset is opened here: tsRecManualShow does it when the page is entered. The tab pages it fills
// must already exist, with their layouts.
void TCad_CPSMed::ligaModelos()
{
    using namespace WS_UNIDADE;
    const TDados::Conexoes& c = dados_.conexoes();

    // Line 1 is the owner filter, line 2 the type filter.
    d_->TabReceita = chamado(new db::DataSet(c.Fatura, c.TransFatura, this), "TabReceita");
    d_->TabReceita->sql().setLines({QStringLiteral("SELECT RECEITA.*, RECEITA.DESCRICAO AS TEXTO FROM RECEITA"), filtroDono(),
                                QString(), QStringLiteral("ORDER BY UPPER(RECEITA.TITULO)")});
    d_->TabReceita->setUpdateTable(QStringLiteral("RECEITA"), QStringLiteral("CODIGO"));
    d_->TabReceita->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_RECEITA"));
    {
        using enum db::FieldType;
        d_->TabReceita->addField(QStringLiteral("CODIGO"), Integer);
        db::Field& titulo = d_->TabReceita->addField(QStringLiteral("TITULO"), String, TamanhoTituloModelo);
        titulo.required = true;
        titulo.displayLabel = QStringLiteral("Modelos de Impressos");
        d_->TabReceita->addField(QStringLiteral("DESCRICAO"), Blob);
        // TEXTO is only the SELECT's alias for DESCRICAO, so it must stay out of the update
        // statement.
        d_->TabReceita->addField(QStringLiteral("TEXTO"), Blob).providerInUpdate = false;
        d_->TabReceita->addField(QStringLiteral("A_MEDICOS"), Integer);
        d_->TabReceita->addField(QStringLiteral("TIPO"), String, 20).displayLabel = QStringLiteral("Tipo de Formulário");
        d_->TabReceita->addField(QStringLiteral("PAPEL"), String, 2);
        d_->TabReceita->addField(QStringLiteral("CABECALHO"), String, 1).displayLabel = QStringLiteral("Titulo");
        for (const char* n : {"DATA2", "DATASINC", "DATAUSER1", "DATAUSER2"})
            d_->TabReceita->addField(QString::fromLatin1(n), DateTime);
        for (const char* n : {"USER1", "USER2"})
            d_->TabReceita->addField(QString::fromLatin1(n), Integer);
        for (const char* n : {"IP1", "IP2"})
            d_->TabReceita->addField(QString::fromLatin1(n), String, 16);
        for (const char* n : {"VERSAO1", "VERSAO2"})
            d_->TabReceita->addField(QString::fromLatin1(n), String, 20);
    }
    // Given the dataset rather than the buttons, so whatever it hooks there also applies to the
    // rows appended by the two imports.
    LigaRegrasModeloReceita(*d_->TabReceita, dados_);
    d_->xTabReceita = chamado(new db::DataSource(d_->TabReceita, this), "xTabReceita");

    d_->MedicosImporta = chamado(new db::DataSet(c.Fatura, c.TransFatura, this), "MedicosImporta");
    // Leaves out the current professional, whose own templates need no import. The parameter is
    // bound in preencheImportacao.
    d_->MedicosImporta->sql().setLines({QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS"),
                                    QStringLiteral("WHERE A_MEDICOS <> :MEDICO"), QStringLiteral("ORDER BY A_NOME")});
    d_->xMedicosImporta = chamado(new db::DataSource(d_->MedicosImporta, this), "xMedicosImporta");
    d_->ReceitasImporta = chamado(new db::DataSet(c.Fatura, c.TransFatura, this), "ReceitasImporta");
    // :A_MEDICOS is bound each time a professional is chosen in w_MedicoImporta. CODIGO and TITULO
    // fill the second list; DESCRICAO and TIPO are there for the copy in ImportaImpressoClick.
    d_->ReceitasImporta->sql().setLines({QStringLiteral("SELECT A_MEDICOS, CODIGO, DESCRICAO, TIPO, TITULO FROM RECEITA"),
                                     QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"), QStringLiteral("ORDER BY TITULO")});
    d_->ReceitasImporta->addField(QStringLiteral("DESCRICAO"), db::FieldType::Blob);
    d_->xReceitasImporta = chamado(new db::DataSource(d_->ReceitasImporta, this), "xReceitasImporta");

    // The page: the list and its search on the left, the template being edited on the right.
    auto* divisor = new QSplitter(d_->tsRecManual);
    d_->tsRecManual->layout()->addWidget(divisor);
    auto* esquerda = new QWidget(divisor);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Busca"), esquerda));
    d_->BuscaModelo = chamado(new QLineEdit(esquerda), "BuscaModelo");
    linhaBusca->addWidget(d_->BuscaModelo);
    le->addLayout(linhaBusca);
    d_->GridModelosRec = chamado(new ui::DBGrid(d_->xTabReceita, esquerda), "GridModelosRec");
    // The list only selects. Editing happens in the panel on the right, bound to the same source,
    // so that panel shows the row selected here.
    d_->GridModelosRec->setGridReadOnly(true);
    d_->GridModelosRec->setRowSelect(true);
    d_->GridModelosRec->allowAppend = false;
    d_->GridModelosRec->addColumn(QStringLiteral("TITULO"), QStringLiteral("Modelos de Impressos"), 260);
    d_->GridModelosRec->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 100);
    le->addWidget(d_->GridModelosRec);
    auto* linhaImporta = new QFormLayout;
    d_->w_MedicoImporta = chamado(new QComboBox(esquerda), "w_MedicoImporta");
    d_->w_ReceitaImporta = chamado(new QComboBox(esquerda), "w_ReceitaImporta");
    linhaImporta->addRow(QStringLiteral("Profissional"), d_->w_MedicoImporta);
    linhaImporta->addRow(QStringLiteral("Impresso"), d_->w_ReceitaImporta);
    le->addLayout(linhaImporta);
    auto* botoesImporta = new QHBoxLayout;
    d_->ImportaImpresso = chamado(new QPushButton(QStringLiteral("Importa Impresso"), esquerda), "ImportaImpresso");
    d_->ImportaDisco = chamado(new QPushButton(QStringLiteral("Importar impressos do disco"), esquerda), "ImportaDisco");
    botoesImporta->addWidget(d_->ImportaImpresso);
    botoesImporta->addWidget(d_->ImportaDisco);
    le->addLayout(botoesImporta);

    d_->PainelEdicaoModelo = chamado(new QFrame(divisor), "PainelEdicaoModelo");
    auto* ld = new QVBoxLayout(d_->PainelEdicaoModelo);
    ld->setContentsMargins(0, 0, 0, 0);
    auto* cabeca = new QHBoxLayout;
    cabeca->addWidget(new QLabel(QStringLiteral("Titulo"), d_->PainelEdicaoModelo));
    d_->DBEdit29 = chamado(new ui::DBEdit(d_->xTabReceita, QStringLiteral("TITULO"), d_->PainelEdicaoModelo), "DBEdit29");
    cabeca->addWidget(d_->DBEdit29, 1);
    d_->SpeedButton74 = chamado(new QPushButton(QStringLiteral("Auditória - F12"), d_->PainelEdicaoModelo), "SpeedButton74");
    cabeca->addWidget(d_->SpeedButton74);
    ld->addLayout(cabeca);
    auto* detalhes = new QHBoxLayout;
    detalhes->addWidget(new QLabel(QStringLiteral("Tipo de Formulário"), d_->PainelEdicaoModelo));
    d_->DBComboTipo = chamado(new ui::DBComboBox(d_->xTabReceita, QStringLiteral("TIPO"), d_->PainelEdicaoModelo), "DBComboTipo");
    // These are stored in TIPO, which holds 20 characters; the longest, "ORIENTAÇÕES", has 11. A
    // longer entry would need a wider field.
    d_->DBComboTipo->setItems({QStringLiteral("RECEITA"), QStringLiteral("ATESTADO"), QStringLiteral("RELATORIO"),
                           QStringLiteral("LAUDOS"), QStringLiteral("EXAMES"), QStringLiteral("ORIENTAÇÕES"),
                           QStringLiteral("AVALIAÇÃO"), QStringLiteral("OUTROS")});
    detalhes->addWidget(d_->DBComboTipo);
    detalhes->addWidget(new QLabel(QStringLiteral("Papel"), d_->PainelEdicaoModelo));
    d_->DBEditPapel = chamado(new ui::DBEdit(d_->xTabReceita, QStringLiteral("PAPEL"), d_->PainelEdicaoModelo), "DBEditPapel");
    d_->DBEditPapel->setMaximumWidth(40);
    detalhes->addWidget(d_->DBEditPapel);
    detalhes->addWidget(new QLabel(QStringLiteral("Titulo"), d_->PainelEdicaoModelo));
    d_->DBEditCabecalho =
        chamado(new ui::DBEdit(d_->xTabReceita, QStringLiteral("CABECALHO"), d_->PainelEdicaoModelo), "DBEditCabecalho");
    d_->DBEditCabecalho->setMaximumWidth(30);
    detalhes->addWidget(d_->DBEditCabecalho);
    detalhes->addStretch();
    ld->addLayout(detalhes);
    // Bound to DESCRICAO and not to its alias TEXTO, which is never written back.
    d_->EditorModelo = chamado(new ui::DBRichEdit(d_->xTabReceita, QStringLiteral("DESCRICAO"), d_->PainelEdicaoModelo), "EditorModelo");
    ld->addWidget(d_->EditorModelo, 1);
    auto* botoes = new QHBoxLayout;
    d_->BitBtn6 = chamado(new QPushButton(QStringLiteral("Incluir novo Impresso"), d_->PainelEdicaoModelo), "BitBtn6");
    d_->GravarModelo = chamado(new QPushButton(QStringLiteral("Gravar Modelo"), d_->PainelEdicaoModelo), "GravarModelo");
    d_->CancelarModelo = chamado(new QPushButton(QStringLiteral("Cancelar"), d_->PainelEdicaoModelo), "CancelarModelo");
    for (QPushButton* b : {d_->BitBtn6, d_->GravarModelo, d_->CancelarModelo})
        botoes->addWidget(b);
    botoes->addStretch();
    ld->addLayout(botoes);

    // The issued forms' "Imgs".
    d_->BotaoPegaImagem = chamado(new QPushButton(QStringLiteral("Imgs"), d_->tsCadReceita), "BotaoPegaImagem");
    d_->tsCadReceita->layout()->addWidget(d_->BotaoPegaImagem);

    // The font buttons of the anamnesis and evolution boxes.
    d_->BotaoFonteAnamnese = chamado(new QPushButton(QStringLiteral("A"), d_->TabAnamnese), "BotaoFonteAnamnese");
    d_->BotaoFonteAnamnese->setToolTip(QStringLiteral("Fonte"));
    d_->TabAnamnese->layout()->addWidget(d_->BotaoFonteAnamnese);
    d_->BotaoFonteEvolucao = chamado(new QPushButton(QStringLiteral("A"), d_->TabEvolucao), "BotaoFonteEvolucao");
    d_->BotaoFonteEvolucao->setToolTip(QStringLiteral("Fonte"));
    d_->TabEvolucao->layout()->addWidget(d_->BotaoFonteEvolucao);

    // The specialty sections' windows.
    d_->BotaoReceitaOculos = chamado(new QPushButton(QStringLiteral("Imprimir"), d_->PanelOftalmologia), "BotaoReceitaOculos");
    d_->PanelOftalmologia->layout()->addWidget(d_->BotaoReceitaOculos);
    d_->BotaoTermoOdonto = chamado(new QPushButton(QStringLiteral("Termo de Consentimento"), d_->TabOdonto), "BotaoTermoOdonto");
    d_->TabOdonto->layout()->addWidget(d_->BotaoTermoOdonto);
    // The dental page goes with the settings of professionals without dentistry.
    connect(d_->BotaoTermoOdonto, &QObject::destroyed, this, [this] { d_->BotaoTermoOdonto = nullptr; });

    ui::connect(d_->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    ui::connect(d_->SpeedButton74, &QPushButton::clicked, this, [this] { SpeedButton74Click(); });
    ui::connect(d_->GravarModelo, &QPushButton::clicked, this, [this] { GravarModeloClick(); });
    ui::connect(d_->CancelarModelo, &QPushButton::clicked, this, [this] { CancelarModeloClick(); });
    ui::connect(d_->BuscaModelo, &QLineEdit::textChanged, this, [this] { BuscaModeloChange(); });
    ui::connect(d_->ImportaImpresso, &QPushButton::clicked, this, [this] { ImportaImpressoClick(); });
    ui::connect(d_->ImportaDisco, &QPushButton::clicked, this, [this] { ImportaDiscoClick(); });
    ui::connect(d_->BotaoPegaImagem, &QPushButton::clicked, this, [this] { BotaoPegaImagemClick(); });
    // The memo pointer is read at the time of the click, not now, and BotaoFonteClick accepts
    // null.
    ui::connect(d_->BotaoFonteAnamnese, &QPushButton::clicked, this, [this] { BotaoFonteClick(d_->DBMemo1); });
    ui::connect(d_->BotaoFonteEvolucao, &QPushButton::clicked, this, [this] { BotaoFonteClick(d_->DBMemo2); });
    ui::connect(d_->BotaoReceitaOculos, &QPushButton::clicked, this, [this] { BotaoReceitaOculosClick(); });
    ui::connect(d_->BotaoTermoOdonto, &QPushButton::clicked, this, [this] { BotaoTermoOdontoClick(); });
    // The signal tells only the new page, so the previous one is remembered to detect entering and
    // leaving the template page. Going from tsRecManual to another page runs tsRecManualHide; the
    // opposite way runs tsRecManualShow. PageControl6Change follows on every change, after either
    // of them.
    ui::connect(d_->PageControl6, &QTabWidget::currentChanged, this, [this] {
        QWidget* q = d_->PageControl6->currentWidget();
        QWidget* antes = d_->paginaInternaReceitas_;
        d_->paginaInternaReceitas_ = q;
        if (q == d_->tsRecManual && antes != d_->tsRecManual)
            tsRecManualShow();
        else if (q != d_->tsRecManual && antes == d_->tsRecManual)
            tsRecManualHide();
        PageControl6Change();
    });
    // Reloads the second list for the chosen professional. It also fires when the index drops to
    // -1, which is why preencheImportacao blocks signals while refilling.
    ui::connect(d_->w_MedicoImporta, &QComboBox::currentIndexChanged, this, [this] {
        d_->ReceitasImporta->close();
        d_->ReceitasImporta->param(QStringLiteral("A_MEDICOS")).setValue(d_->w_MedicoImporta->currentData());
        d_->ReceitasImporta->open();
        d_->w_ReceitaImporta->clear();
        for (d_->ReceitasImporta->first(); !d_->ReceitasImporta->eof(); d_->ReceitasImporta->next())
            d_->w_ReceitaImporta->addItem(d_->ReceitasImporta->field(QStringLiteral("TITULO")).asString(),
                                      d_->ReceitasImporta->field(QStringLiteral("CODIGO")).value());
        // Qt selects the first item added to an empty combo box; clearing the selection makes the
        // user choose a template, and ImportaImpressoClick refuses to go on without one.
        d_->w_ReceitaImporta->setCurrentIndex(-1);
    });
    d_->xTabReceita->onStateChange = [this](db::DataSource&) { xTabReceitaStateChange(); };
    // Seeded with the page showing now, so the first change can already tell whether it leaves the
    // template page.
    d_->paginaInternaReceitas_ = d_->PageControl6->currentWidget();
    // Sets the buttons before any state change. The dataset is still closed, so Include, Save and
    // Cancel all start disabled.
    xTabReceitaStateChange();
    ligaImpressos();
}

// Include needs exactly Browse, so it is off both while editing and while the list is closed. The
// formatting bar is shown only during an edit and may be null.
void TCad_CPSMed::xTabReceitaStateChange()
{
    const db::State s = d_->TabReceita->state();
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    d_->BitBtn6->setEnabled(s == db::State::Browse);
    d_->GravarModelo->setEnabled(editando);
    d_->CancelarModelo->setEnabled(editando);
    if (d_->PainelBarraModelo)
        d_->PainelBarraModelo->setVisible(editando);
}

// Every opening goes through here, so the owner filter and the professional are read afresh and a
// change in either takes effect at the next open.
void TCad_CPSMed::abreModelos()
{
    d_->TabReceita->close();
    d_->TabReceita->sql().setLine(1, WS_UNIDADE::filtroDono());
    // The code is kept as text. One that is not a number becomes 0, which is the owner of the
    // shared templates.
    d_->TabReceita->param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    d_->TabReceita->open();
}

// Refills the list of professionals and leaves both lists without a selection.
void TCad_CPSMed::preencheImportacao()
{
    d_->MedicosImporta->close();
    d_->MedicosImporta->param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    d_->MedicosImporta->open();
    // Without the blocker, the clear and the first item added would each fire the handler of
    // w_MedicoImporta and run its query. It lasts until the end of this method.
    const QSignalBlocker bloqueio(d_->w_MedicoImporta);
    d_->w_MedicoImporta->clear();
    for (d_->MedicosImporta->first(); !d_->MedicosImporta->eof(); d_->MedicosImporta->next())
        d_->w_MedicoImporta->addItem(d_->MedicosImporta->field(QStringLiteral("A_NOME")).asString(),
                                 d_->MedicosImporta->field(QStringLiteral("A_MEDICOS")).value());
    d_->w_MedicoImporta->setCurrentIndex(-1);
    // No professional is selected any more, so the old templates go too. While this dataset is
    // closed, ImportaImpressoClick does nothing.
    d_->ReceitasImporta->close();
    d_->w_ReceitaImporta->clear();
}

// Runs on each entry to the page, so templates and professionals changed elsewhere in the meantime
// appear.
void TCad_CPSMed::tsRecManualShow()
{
    abreModelos();
    preencheImportacao();
}

// The list is open only while its page shows. Handlers that need it at other times call
// abreModelos when they find it closed.
void TCad_CPSMed::tsRecManualHide()
{
    d_->TabReceita->close();
}

void TCad_CPSMed::BitBtn6Click()
{
    if (!d_->TabReceita->active())
        abreModelos();
    d_->TabReceita->append();
    // The title is a required field, so typing starts there.
    d_->DBEdit29->setFocus();
}

// Shows who created and last changed the template, and when. With no current row the window still
// opens, with every value empty.
void TCad_CPSMed::SpeedButton74Click()
{
    db::DataSet& ds = *d_->TabReceita;
    if (!ds.active() || ds.isEmpty()) {
        MostraAuditoria({}, {}, {}, {}, {}, {}, {}, {});
        return;
    }
    auto t = [&ds](const char* c) { return ds.field(QString::fromLatin1(c)).asString(); };
    // Users and dates go in pairs, but address and version are grouped by stamp: IP1 with VERSAO1,
    // then IP2 with VERSAO2.
    MostraAuditoria(t("USER1"), t("USER2"), t("DATAUSER1"), t("DATAUSER2"), t("IP1"), t("VERSAO1"), t("IP2"),
                    t("VERSAO2"));
}

void TCad_CPSMed::GravarModeloClick()
{
    // Relies on xTabReceitaStateChange, which enables the button only in Insert or Edit.
    d_->TabReceita->post();
}

// The state is tested before the question, so nothing is asked when there is nothing to undo.
void TCad_CPSMed::CancelarModeloClick()
{
    const db::State s = d_->TabReceita->state();
    if ((s == db::State::Edit || s == db::State::Insert) &&
        ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                         ui::Button::No))
        d_->TabReceita->cancel();
}

// Searches as the user types: "rec" finds a title beginning with "Receita", whatever the case. An
// empty box is ignored, since an empty prefix would match any title.
void TCad_CPSMed::BuscaModeloChange()
{
    const QString texto = d_->BuscaModelo->text();
    if (texto.isEmpty() || !d_->TabReceita->active())
        return;
    d_->TabReceita->locate(QStringLiteral("TITULO"), texto, db::CaseInsensitive | db::PartialKey);
}

// Copies another professional's template into a new row of TabReceita, after confirmation. Only
// title, text and type are taken, and the source row is left as it is.
void TCad_CPSMed::ImportaImpressoClick()
{
    if (!d_->ReceitasImporta->active() || d_->w_ReceitaImporta->currentIndex() < 0)
        return;
    // Needed even though the combo box has a selection: filling the list ran this dataset to its
    // end, and the copy below reads its current row.
    if (!d_->ReceitasImporta->locate(QStringLiteral("CODIGO"), d_->w_ReceitaImporta->currentData()))
        return;
    const QString titulo = d_->ReceitasImporta->field(QStringLiteral("TITULO")).asString();
    if (!ui::Dialogs::ask(QStringLiteral("Deseja importar o impresso ") + titulo + QStringLiteral("?"), ui::Information))
        return;
    if (!d_->TabReceita->active())
        abreModelos();
    // Settles an edit still pending in the list before the new row is started.
    d_->TabReceita->checkBrowseMode();
    d_->TabReceita->append();
    try {
        d_->TabReceita->field(QStringLiteral("TITULO")).setAsString(titulo);
        // A template without text leaves the new field untouched. Otherwise the bytes are copied
        // as they are, so the formatting is kept.
        const db::Field& texto = d_->ReceitasImporta->field(QStringLiteral("DESCRICAO"));
        if (!texto.isNull())
            d_->TabReceita->field(QStringLiteral("DESCRICAO")).setAsBytes(texto.asBytes());
        d_->TabReceita->field(QStringLiteral("TIPO")).setValue(d_->ReceitasImporta->field(QStringLiteral("TIPO")).value());
        d_->TabReceita->post();
    } catch (...) {
        // The error may come after the row has left Insert, when there is nothing left to cancel.
        // It is thrown on in either case, so the failure is not hidden.
        if (d_->TabReceita->state() == db::State::Insert)
            d_->TabReceita->cancel();
        throw;
    }
    // Kept because preencheImportacao clears the selection. Selecting the professional again, now
    // with signals unblocked, fires the handler that reloads the templates, ready for another
    // import from the same person.
    const QVariant medico = d_->w_MedicoImporta->currentData();
    preencheImportacao();
    const int i = d_->w_MedicoImporta->findData(medico);
    if (i >= 0)
        d_->w_MedicoImporta->setCurrentIndex(i);
}

// Offers each RTF file of a folder as a new template. Files whose title is already in the list are
// passed over without a question, so the import can be repeated on the same folder.
void TCad_CPSMed::ImportaDiscoClick()
{
    using WS_UNIDADE::TamanhoTituloModelo;
    // The folder comes from the user's settings if there are any. A blank value leads to the
    // question below, and the answer is used for this run only.
    QString pasta = IniUser ? IniUser->readString(QStringLiteral("relatorios"), QStringLiteral("impressos")) : QString();
    if (pasta.trimmed().isEmpty()) {
        const std::optional<QString> resposta =
            ui::Dialogs::inputQuery(QStringLiteral("Caminho dos modelos"), QStringLiteral("Pasta"), QDir::homePath());
        if (!resposta)
            return;
        pasta = *resposta;
    }
    pasta = pasta.trimmed();
    // A blank path or one that is not a folder ends the import without a message.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return;
    if (!d_->TabReceita->active())
        abreModelos();
    d_->TabReceita->checkBrowseMode();
    // Read once, before any question is asked, in name order. Subfolders are not entered and
    // symbolic links are left out.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& arquivo : arquivos) {
        // Accepts the extension in any case. The length test drops a file called just ".rtf",
        // whose title would be empty once its last 4 characters are cut.
        if (arquivo.suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) != 0 ||
            arquivo.fileName().size() <= 4)
            continue;
        // The title as the column stores it: a name longer than the column is offered only
        // while no template holds its stored form.
        const QString titulo = arquivo.fileName().chopped(4).left(TamanhoTituloModelo);
        // Compares with the titles in the open list, exactly and with case. Rows added earlier in
        // this run count: of two names alike in their first 50 characters, the second is skipped
        // once the first has been imported.
        bool existe = false;
        for (d_->TabReceita->first(); !d_->TabReceita->eof() && !existe; d_->TabReceita->next())
            existe = d_->TabReceita->field(QStringLiteral("TITULO")).asString() == titulo;
        if (existe)
            continue;
        if (!ui::Dialogs::ask(QStringLiteral("Deseja inserir o arquivo ") + titulo + QStringLiteral("\r aos seus impressos?"),
                              ui::Information))
            continue;
        // The file is read in full before a row is appended, so one that cannot be opened leaves
        // no empty template behind and the loop goes on to the next.
        QFile f(arquivo.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            ui::Dialogs::error(QStringLiteral("Não foi possível ler o arquivo ") + arquivo.filePath());
            continue;
        }
        const QByteArray conteudo = f.readAll();
        d_->TabReceita->append();
        try {
            d_->TabReceita->field(QStringLiteral("TITULO")).setAsString(titulo);
            d_->TabReceita->field(QStringLiteral("DESCRICAO")).setAsBytes(conteudo);
            d_->TabReceita->post();
        } catch (...) {
            if (d_->TabReceita->state() == db::State::Insert)
                d_->TabReceita->cancel();
            // Ends the whole import. Templates posted for earlier files stay, as each was saved on
            // its own.
            throw;
        }
    }
}

// Prepares what the inner tabs share, whichever one is entered: settles a pending edit of CPSAMEV,
// opens what is closed and rebuilds the list of titles.
void TCad_CPSMed::PageControl6Change()
{
    if (d_->CPSAMEV->active())
        d_->CPSAMEV->checkBrowseMode();
    if (!dados_.CPS7->active())
        dados_.CPS7->open();
    colunasItensReceita();
    // The titles of the templates the professional sees, for the issued forms' title column.
    d_->TitulosModelos.clear();
    // A query of its own, because TabReceita is closed whenever the template page is not showing.
    // It uses the same filter and order, so both lists agree.
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT RECEITA.TITULO FROM RECEITA\n") + WS_UNIDADE::filtroDono() +
              QStringLiteral("\nORDER BY UPPER(RECEITA.TITULO)"));
    st.param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    st.execute();
    while (st.next())
        d_->TitulosModelos << st.value(0).toString();
    st.close();
    // Opened only if closed, so changing tabs does not lose the current form.
    if (!d_->CPSImpresso->active())
        d_->CPSImpresso->open();
}

// Images are attached by the INDICE of an issued form, so an empty list or a row that has no key
// yet gets a message instead of the window.
void TCad_CPSMed::BotaoPegaImagemClick()
{
    db::DataSet& impressos = *d_->CPSImpresso;
    if (!impressos.active())
        impressos.open();
    if (impressos.isEmpty() || impressos.field(QStringLiteral("INDICE")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Favor incluir um impresso antes de anexar imagens"));
        return;
    }
    // Created at the first use, with the desk as parent, and reused afterwards. The key must
    // therefore be set again before each showing, or the window would keep the previous form's.
    if (!d_->ImagensLaudo)
        d_->ImagensLaudo = new TImagensLaudo(this);
    d_->ImagensLaudo->IndiceLaudo = impressos.field(QStringLiteral("INDICE")).asInteger();
    d_->ImagensLaudo->Mostra();
}

// Serves both the anamnesis and the evolution box; a null box is ignored.
void TCad_CPSMed::BotaoFonteClick(ui::DBRichEdit* caixa)
{
    if (!caixa)
        return;
    // The record is put in edit before the font is applied, so that the change belongs to an edit
    // that can be saved. A record already being edited is left in its state, and an empty dataset
    // is not touched.
    if (d_->CPSAMEV->active() && !d_->CPSAMEV->isEmpty() && d_->CPSAMEV->state() == db::State::Browse)
        d_->CPSAMEV->edit();
    AplicaFonteEscolhida(caixa);
}

void TCad_CPSMed::BotaoReceitaOculosClick()
{
    // Goes through the handler of the existing button, so both ways of printing stay the same.
    SpeedButton18Click();
}

void TCad_CPSMed::BotaoTermoOdontoClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The window is opened for the patient of the current attendance, which is why an empty or
    // closed CPS1 stops the click above.
    TTermoOdonto::Instancia(dados_, this).Abre(cps1.field(QStringLiteral("CODIGOPAC")).asInteger());
}
