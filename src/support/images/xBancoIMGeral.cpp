// The general document bank: its dataset, the search by group and sub-group, the order
// by a title click, the states of its buttons, the file import, the kinds menu and the
// print.
#include "support/images/xBancoIMGeral.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/report/Picture.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/images/xEscolheArquivoDocumento.h"
#include "support/images/xQRListForm1.h"

namespace {
namespace WS_UNIDADE {

// The lines of the selection the search and the order rewrite.
constexpr int kLinhaCondicao = 1;
// Zero-based positions in the four-line select that ConfiguraDados sets: 0 the select, 1 the
// condition, 2 the ORDER BY, 3 the direction. The search and the order each replace whole lines,
// so that layout must stay.
constexpr int kLinhaOrdem = 2;
constexpr int kLinhaSentido = 3;

// True for user number 1 only; false as well while the data module does not exist.
bool mestre()
{
    return Dados && Dados->UsuarioLogado() == 1;
}

// The values of a combo's list, keeping what the user typed in its box.
void preenche(QComboBox& caixa, db::DataSet& valores, const QString& coluna)
{
    // Saved first because clearing and refilling an editable combo changes the text in its box.
    const QString texto = caixa.currentText();
    // Keeps the refill from being announced as changes of the selection.
    caixa.blockSignals(true);
    caixa.clear();
    for (valores.first(); !valores.eof(); valores.next())
        caixa.addItem(valores.field(coluna).asString());
    caixa.setEditText(texto);
    caixa.blockSignals(false);
    // The dataset is left closed, so the caller has to open it before each call.
    valores.close();
}

}  // namespace WS_UNIDADE
}  // namespace

TBancoIMGeral::TBancoIMGeral(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TBancoImagens(parent, banco, transacao)
{
    setObjectName(QStringLiteral("BancoIMGeral"));
    ConfiguraDados();
    MontaSelecao();
    MontaBotoesGeral();
    MontaMenuDocumentos();
    // One picture page and the observations: no thumbnails, no PDF viewer.
    PageControl1->removeTab(PageControl1->indexOf(TabLista));
    // The index is looked up after the removal above, which may have shifted the pages.
    PageControl1->setTabText(PageControl1->indexOf(TabImagem), QStringLiteral("Imagem"));
    // The state is worked out once more at the end because Alterar and EnviaEmail exist only since
    // MontaBotoesGeral.
    xImagensStateChange();
}

// ---------------------------------------------------------------- the dataset

void TBancoIMGeral::ConfiguraDados()
{
    // Replaces the statements, fields and events that the base class gave to Imag. It only
    // prepares them: the first opening happens elsewhere, for instance in BuscarClick.
    Imag->close();
    Imag->sql().setLines({QStringLiteral("select * from IMAGENS"), QStringLiteral("where tipo = :tipo"),
                          QStringLiteral("ORDER BY CODIGO"), QStringLiteral("ASC")});
    // The insert and the update below carry the same columns; a new column has to go into both,
    // and into the fields if the form uses it.
    Imag->insertSql().setLines(
        {QStringLiteral("INSERT INTO IMAGENS (NOME, CODIGO, IMAGEM, NUMERO, DESCRICAO, USER1, USER2, DATA1, DATA2, "
                        "TIPO, DATA, ARQUIVO, EXTENSAO)"),
         QStringLiteral("VALUES (:NOME, :CODIGO, :IMAGEM, :NUMERO, :DESCRICAO, :USER1, :USER2, :DATA1, :DATA2, "
                        ":TIPO, :DATA, :ARQUIVO, :EXTENSAO)")});
    // The row is found by OLD_NUMERO, apart from :NUMERO, because NUMERO itself is among the
    // columns being set.
    Imag->modifySql().setLines(
        {QStringLiteral("UPDATE IMAGENS SET NOME = :NOME, CODIGO = :CODIGO, IMAGEM = :IMAGEM, NUMERO = :NUMERO,"),
         QStringLiteral("DESCRICAO = :DESCRICAO, USER1 = :USER1, USER2 = :USER2, DATA1 = :DATA1, DATA2 = :DATA2,"),
         QStringLiteral("TIPO = :TIPO, DATA = :DATA, ARQUIVO = :ARQUIVO, EXTENSAO = :EXTENSAO"),
         QStringLiteral("WHERE NUMERO = :OLD_NUMERO")});
    Imag->addField(QStringLiteral("TIPO"), db::FieldType::String, 100).displayLabel = QStringLiteral("Tipo");
    Imag->addField(QStringLiteral("ARQUIVO"), db::FieldType::String, 100).displayLabel = QStringLiteral("Arquivo");
    Imag->addField(QStringLiteral("EXTENSAO"), db::FieldType::String, 10).displayLabel = QStringLiteral("Extensão");
    Imag->field(QStringLiteral("NOME")).displayLabel = QStringLiteral("Nome do Documento");

    // Fills a new document with who and when, and takes its group and sub-group from the search
    // boxes, so it is filed under what the user is looking at.
    Imag->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        // Mind the crossing of names: the box Tipo holds the group, stored in column ARQUIVO,
        // while the box SubTipo holds the sub-group, stored in column TIPO.
        ds.field(QStringLiteral("ARQUIVO")).setValue(Tipo->currentText());
        if (!SubTipo->currentText().isEmpty())
            ds.field(QStringLiteral("TIPO")).setValue(SubTipo->currentText());
        // DATA is the day alone, at midnight, while DATA1 above keeps the time as well.
        ds.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    // Changes are not stamped here: the list shows who filed the document.
    Imag->afterEdit = nullptr;
    // Posting and deleting share one follow-up: commit, search again and go back to the place in
    // the list.
    Imag->afterPost = [this](db::DataSet& ds) { DepoisDeGravar(ds); };
    Imag->afterDelete = [this](db::DataSet& ds) { DepoisDeGravar(ds); };

    // Gives each group once, by GROUP BY, for the Tipo box. There is no table of groups in this
    // query; they are whatever the stored documents carry.
    Tipos = new db::DataSet(banco_, transacao_, this);
    Tipos->setObjectName(QStringLiteral("Tipos"));
    Tipos->sql().setLines({QStringLiteral("SELECT ARQUIVO FROM IMAGENS"), QStringLiteral("GROUP BY ARQUIVO"),
                           QStringLiteral("ORDER BY ARQUIVO"), QStringLiteral("ASC")});
    // The same for the sub-groups, limited to the group that PreencheSubTipos binds.
    Tipos1 = new db::DataSet(banco_, transacao_, this);
    Tipos1->setObjectName(QStringLiteral("Tipos1"));
    Tipos1->sql().setLines({QStringLiteral("SELECT TIPO FROM IMAGENS"), QStringLiteral("WHERE ARQUIVO = :ARQUIVO"),
                            QStringLiteral("GROUP BY TIPO"), QStringLiteral("ORDER BY TIPO"), QStringLiteral("ASC")});

    // Drops the columns already in the grid before adding this bank's own. Their field names have
    // to match ColunasOrdenaveis, or a click on the title does nothing.
    DBGrid4->gridModel()->clearColumns();
    DBGrid4->addColumn(QStringLiteral("DATA"), {}, 65);
    DBGrid4->addColumn(QStringLiteral("NOME"), {}, 200);
    DBGrid4->addColumn(QStringLiteral("TIPO"), {}, 90);
    DBGrid4->addColumn(QStringLiteral("ARQUIVO"), {}, 90).readOnly = true;
    DBGrid4->addColumn(QStringLiteral("EXTENSAO"), {}, 50).readOnly = true;
    ui::connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // The clicked section is used as an index into the columns, so it is checked against their
        // number first.
        if (coluna >= 0 && coluna < int(DBGrid4->columns().size()))
            OrdenaPor(DBGrid4->columns().at(coluna)->fieldName);
    });
    // A double click previews the document, but only when it has a description. It does so by
    // changing the check boxes themselves, so they stay changed for the next print.
    DBGrid4->onDblClick = [this](ui::DBGrid&) {
        if (!Imag->active() || Imag->isEmpty() || Imag->field(QStringLiteral("DESCRICAO")).asString().isEmpty())
            return;
        DiretoImpressora->setChecked(false);
        Redimensionar->setChecked(true);
        ImpressoraClick();
    };
}

QString TBancoIMGeral::NormalizaNome(const QString& nome) const
{
    return TiraAcentos(nome);
}

void TBancoIMGeral::DepoisDeGravar(db::DataSet& ds)
{
    // Committed before the new search, so the change is kept whatever the search does.
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
    // The number and the row are taken now because BuscarClick closes this same dataset;
    // VoltaALinha uses them on the new list.
    const QVariant numero = ds.field(QStringLiteral("NUMERO")).value();
    const int linha = ds.recNo();
    BuscarClick();
    VoltaALinha(numero, linha);
}

// ---------------------------------------------------------------- search and order

void TBancoIMGeral::BuscarClick()
{
    // Searches by the two boxes; an empty box does not limit the list, and with both empty the
    // condition line is blank and every document is listed. Group "FISCAL" with sub-group "NOTA%"
    // gives "arquivo = FISCAL and tipo LIKE NOTA%"; without the percent sign the sub-group is
    // compared for equality.
    const QString grupo = Tipo->currentText();
    const QString subGrupo = SubTipo->currentText();
    QString condicao;
    if (grupo.isEmpty() && !subGrupo.isEmpty())
        condicao = QStringLiteral("where tipo = :tipo");
    else if (!grupo.isEmpty() && subGrupo.isEmpty())
        condicao = QStringLiteral("where arquivo = :tipo");
    else if (!grupo.isEmpty() && subGrupo.contains(QLatin1Char('%')))
        condicao = QStringLiteral("where ( arquivo = :arquivo ) and ( tipo LIKE :tipo )");
    else if (!grupo.isEmpty())
        condicao = QStringLiteral("where arquivo = :arquivo and tipo = :tipo");

    // Closed before the text changes; the parameters are bound afterwards, since the new condition
    // decides which ones exist.
    Imag->close();
    Imag->sql().setLine(WS_UNIDADE::kLinhaCondicao, condicao);
    // These branches must follow the cases above, because each condition has its own parameters.
    // With no condition none is set.
    if (grupo.isEmpty() && !subGrupo.isEmpty()) {
        Imag->param(QStringLiteral("tipo")).setValue(subGrupo);
    } else if (!grupo.isEmpty() && subGrupo.isEmpty()) {
        // The parameter is called tipo here too, but in this case the condition compares it with
        // the column arquivo, so it receives the group.
        Imag->param(QStringLiteral("tipo")).setValue(grupo);
    } else if (!grupo.isEmpty()) {
        Imag->param(QStringLiteral("arquivo")).setValue(grupo);
        Imag->param(QStringLiteral("tipo")).setValue(subGrupo);
    }
    Imag->open();
    // Takes the percent signs out of the box once the list is open: "NOTA%" becomes "NOTA". The
    // list on screen remains the result of the LIKE; the next search reads the shortened text.
    if (subGrupo.contains(QLatin1Char('%'))) {
        QString semCuringa = subGrupo;
        semCuringa.remove(QLatin1Char('%'));
        SubTipo->setEditText(semCuringa);
    }
}

// The columns a title click may sort by. The list is created once and lives for the whole run, so
// returning a reference is fine.
const QStringList& TBancoIMGeral::ColunasOrdenaveis()
{
    static const QStringList colunas = {QStringLiteral("DATA"), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                                        QStringLiteral("ARQUIVO"), QStringLiteral("EXTENSAO")};
    return colunas;
}

void TBancoIMGeral::OrdenaPor(const QString& campo)
{
    // Only the grid's own columns reach the statement.
    if (!ColunasOrdenaveis().contains(campo))
        return;
    // Keeps the search values aside, as rewriting the statement can rebuild its parameters. The
    // condition line is not touched, so the same names are expected afterwards.
    std::vector<std::pair<QString, QVariant>> valores;
    for (int i = 0; i < Imag->params().count(); ++i)
        valores.emplace_back(Imag->params().at(i).name(), Imag->params().at(i).value());
    // A column name cannot be bound as a parameter and has to be joined into the text, which is
    // why the check above comes first.
    const QString ordem = QStringLiteral("ORDER BY IMAGENS.") + campo;
    // A new column starts ascending; the same column again turns the order round.
    const bool mesma = Imag->sql().line(WS_UNIDADE::kLinhaOrdem) == ordem;
    // Read before the lines are replaced, as the new direction depends on the old one.
    const bool ascendente = Imag->sql().line(WS_UNIDADE::kLinhaSentido) == QLatin1String("ASC");
    Imag->close();
    Imag->sql().setLine(WS_UNIDADE::kLinhaOrdem, ordem);
    // Clicking NOME, NOME, NOME, DATA gives ASC, DESC, ASC, ASC. The initial "ORDER BY CODIGO"
    // never equals a text built here, so the first click always ascends.
    Imag->sql().setLine(WS_UNIDADE::kLinhaSentido,
                        mesma && ascendente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    for (const auto& [nome, valor] : valores)
        if (db::Param* p = Imag->params().find(nome))
            p->setValue(valor);
    // Reopens with the same condition and values, so only the order changes.
    Imag->open();
}

void TBancoIMGeral::PreencheTipos()
{
    // Closed and opened again to read the groups afresh, including those of documents filed since
    // the last time.
    Tipos->close();
    Tipos->open();
    WS_UNIDADE::preenche(*Tipo, *Tipos, QStringLiteral("ARQUIVO"));
}

void TBancoIMGeral::PreencheSubTipos()
{
    Tipos1->close();
    // The sub-groups offered depend on the text now in Tipo, so they have to be read again after
    // the group changes.
    Tipos1->param(QStringLiteral("ARQUIVO")).setValue(Tipo->currentText());
    Tipos1->open();
    WS_UNIDADE::preenche(*SubTipo, *Tipos1, QStringLiteral("TIPO"));
}

// Handles focus on the two search boxes: entering one refills its list, leaving one runs the
// search. The event always goes on to the base class, so the boxes keep their normal behaviour.
bool TBancoIMGeral::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Tipo || objeto == SubTipo) {
        if (evento->type() == QEvent::FocusIn) {
            // Filling the lists queries the database and can throw; the guard is there because an
            // exception must not pass through Qt's event handling.
            ui::guarded([&] {
                if (objeto == Tipo) {
                    // The first visit after entering the frame also brings the sub-groups.
                    if (std::exchange(PrimeiraVez, false))
                        PreencheSubTipos();
                    // Runs after the sub-groups on the first visit. The refill keeps the text in
                    // the box, so the order does not change which group is used.
                    PreencheTipos();
                } else {
                    PreencheSubTipos();
                }
            });
        } else if (evento->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
            // Opening a drop-down list also takes the focus away, with the popup reason. That case
            // is left out above, otherwise each opening would start a search.
            ui::guarded([this] { BuscarClick(); });
        }
    }
    return TBancoImagens::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- components and states

void TBancoIMGeral::MontaSelecao()
{
    Selecao = new QGroupBox(QStringLiteral(" Seleção de Registros "), PainelEsquerdo);
    Selecao->setObjectName(QStringLiteral("Selecao"));
    auto* l = new QGridLayout(Selecao);
    // Makes an editable box, so that text not in the list, such as one with a percent sign, can be
    // typed.
    const auto caixa = [this](const char* nome) {
        auto* c = new QComboBox(Selecao);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        // Typed text is not added to the list, which holds only the values read from the
        // documents.
        c->setInsertPolicy(QComboBox::NoInsert);
        // Connects the box to eventFilter, which does the refilling and the searching.
        c->installEventFilter(this);
        return c;
    };
    Tipo = caixa("Tipo");
    SubTipo = caixa("SubTipo");
    Buscar = new QPushButton(QStringLiteral("Buscar"), Selecao);
    Buscar->setObjectName(QStringLiteral("Buscar"));
    // Keeps Enter from pressing this button by default when the frame sits in a dialog.
    Buscar->setAutoDefault(false);
    l->addWidget(new QLabel(QStringLiteral("Tipo"), Selecao), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Sub-Tipo"), Selecao), 0, 1);
    l->addWidget(Tipo, 1, 0);
    l->addWidget(SubTipo, 1, 1);
    l->addWidget(Buscar, 1, 2);
    ui::connect(Buscar, &QPushButton::clicked, this, [this] { BuscarClick(); });

    // Relies on the layout built by the base class: a horizontal row whose second item is a
    // vertical layout. If that shape changes, the casts give null and the selection is not placed.
    auto* lado = qobject_cast<QHBoxLayout*>(PainelEsquerdo->layout());
    auto* lista = lado ? qobject_cast<QVBoxLayout*>(lado->itemAt(1)->layout()) : nullptr;
    if (!lista)
        return;
    // The selection goes to the top of that column and the status bar to its bottom.
    lista->insertWidget(0, Selecao);
    StatusBar1 = new QStatusBar(PainelEsquerdo);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    lista->addWidget(StatusBar1);
}

void TBancoIMGeral::MontaBotoesGeral()
{
    auto* botoes = qobject_cast<QGridLayout*>(PainelBotoes->layout());
    Alterar = new QPushButton(QStringLiteral("Alterar"), PainelBotoes);
    Alterar->setObjectName(QStringLiteral("Alterar"));
    Alterar->setAutoDefault(false);
    EnviaEmail = new QPushButton(QStringLiteral("Envia Email"), PainelBotoes);
    EnviaEmail->setObjectName(QStringLiteral("EnviaEmail"));
    EnviaEmail->setToolTip(QStringLiteral("Enviar por email"));
    EnviaEmail->setAutoDefault(false);
    // The cells are counted in the grid the base class laid out, so a button added there has to
    // avoid these two.
    botoes->addWidget(Alterar, 2, 2);
    botoes->addWidget(EnviaEmail, 3, 0);
    auto* impressao = qobject_cast<QGridLayout*>(PainelImpressao->layout());
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impresora"), PainelImpressao);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    // Printing goes straight to the printer unless the user clears this; a double click in the
    // list clears it as well.
    DiretoImpressora->setChecked(true);
    impressao->addWidget(DiretoImpressora, 3, 1);
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(EnviaEmail, &QPushButton::clicked, this, [this] { EnviaEmailClick(); });
}

void TBancoIMGeral::MontaMenuDocumentos()
{
    // The image bank's own menu stays behind, unused; the grid opens this one.
    PopupTipos = new QMenu(this);
    PopupTipos->setObjectName(QStringLiteral("PopupDocumentos"));
    // A disabled entry serves as the menu's heading.
    QAction* titulo = PopupTipos->addAction(QStringLiteral("DOCUMENTOS "));
    titulo->setEnabled(false);
    PopupTipos->addSeparator();
    // Adds one kind of document to the menu. Choosing it while browsing starts a new document with
    // that name; during an insert or an edit it only replaces the name of the current one.
    const auto documento = [this](const char* nome) {
        QAction* a = PopupTipos->addAction(QString::fromUtf8(nome));
        ui::connect(a, &QAction::triggered, this, [this, a] {
            if (!Imag->active())
                Imag->open();
            if (navegando())
                Imag->append();
            // Asked again after the append, so the name is written only if the dataset really is
            // in an editing state.
            if (editando())
                Imag->field(QStringLiteral("NOME")).setValue(TiraAtalho(a->text()));
        });
    };
    for (const char* item : {"CERTIDÃO", "FGTS", "INSS", "DACOM", "GARANTIA", "IMPOSTO DE RENDA", "NOTA FISCAL"})
        documento(item);
    PopupTipos->addAction(QStringLiteral("DOCUMENTOS"));
    documento("FOTOS DA EMPRESA");
}

void TBancoIMGeral::Entrada()
{
    // Makes the next visit to the Tipo box load the sub-groups too, as eventFilter tests and
    // clears this flag.
    PrimeiraVez = true;
    TBancoImagens::Entrada();
    // Only user 1 gets the groups on entering. For the others the list is filled when the box
    // receives the focus.
    if (WS_UNIDADE::mestre() && navegando())
        PreencheTipos();
}

void TBancoIMGeral::xImagensStateChange()
{
    TBancoImagens::xImagensStateChange();
    // The state can change before MontaBotoesGeral has created this bank's buttons; until then
    // only the base class has something to set.
    if (!Alterar)
        return;
    const bool browse = navegando();
    // Changing a stored document is kept for user 1, while the email button only asks for the
    // browsing state.
    Alterar->setEnabled(browse && WS_UNIDADE::mestre());
    EnviaEmail->setEnabled(browse);
}

void TBancoIMGeral::AlterarClick()
{
    // The button's state covers browsing and the user; the test here adds that there must be an
    // open list with a row to edit.
    if (Imag->active() && !Imag->isEmpty() && navegando())
        Imag->edit();
}

void TBancoIMGeral::FontesEncontradas(int quantas)
{
    StatusBar1->showMessage(QStringLiteral("Número de Fontes encontradas: ") + QString::number(quantas));
}

// ---------------------------------------------------------------- a file

QString TBancoIMGeral::TipoDoArquivo(const QString& arquivo)
{
    // Works with the last three characters of the name, so the four-letter Office endings arrive
    // without their first letter: "lista.xlsx" gives "LSX", turned back into "XLSX" below, and
    // "carta.docx" goes from "OCX" to "DOCX". "nota.pdf" simply gives "PDF".
    const QString tipo = QFileInfo(arquivo).fileName().right(3).trimmed().toUpper();
    if (tipo == QLatin1String("LSX"))
        return QStringLiteral("XLSX");
    if (tipo == QLatin1String("OCX"))
        return QStringLiteral("DOCX");
    return tipo;
}

void TBancoIMGeral::ArquivoClick()
{
    const QStringList filtros = {QStringLiteral("All (*.jpg *.jpeg *.bmp *.pdf)"),
                                 QStringLiteral("JPEG Image File (*.jpg)"),
                                 QStringLiteral("JPEG Image File (*.jpeg)"), QStringLiteral("Bitmaps (*.bmp)"),
                                 QStringLiteral("Arquivo Word (*.doc *.docx)"),
                                 QStringLiteral("Arquivo Excel (*.xls *.xlsx)"),
                                 QStringLiteral("Arquivo Zip (*.zip)"), QStringLiteral("Arquivo PDF (*.pdf)"),
                                 QStringLiteral("Arquivo Texto (*.txt)"), QStringLiteral("Todos Arquivos (*)")};
    // An empty answer means no file was chosen, and the record is then left as it was.
    const QString arquivo = EscolheArquivoDocumento(*Imag, Od(), filtros);
    if (arquivo.isEmpty())
        return;
    // Comes after the choice, so that giving up does not leave the record in editing. A record
    // already being inserted or edited just goes on.
    if (navegando())
        Imag->edit();
    const QString tipo = TipoDoArquivo(arquivo);
    Imag->field(QStringLiteral("EXTENSAO")).setValue(tipo);
    // Pictures go through the frame's own picture, so they are shown and then taken into the
    // record from there. Other kinds skip this and are stored as the file's raw bytes.
    if (TipoFigura(tipo)) {
        CarregaFoto(arquivo);
        ObtemImagem(*Foto);
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DataError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(arquivo));
    Imag->field(QStringLiteral("IMAGEM")).setValue(f.readAll());
}

// ---------------------------------------------------------------- print

void TBancoIMGeral::PreparaImpressao(bool ajuste, bool esticar)
{
    // Sets up the shared print form for the current document; it has to run before each Print or
    // Preview, since the form may still hold the settings of another print.
    TQRListForm1& impressao = CriaQRListForm1(banco_, transacao_);
    impressao.AjusteImagem = ajuste;
    impressao.ImprimeImagem.page.orientation = report::Orientation::Portrait;
    // The picture's box and the band that carries it have the same height, 915; change them
    // together, or the box no longer fits its band.
    impressao.DefineCaixa(698, 915);
    impressao.DetailBand1->height = report::px(915);
    impressao.FOTOGRAFIA->stretch = esticar;
    // The report reads through a dataset of its own. Closing it and passing the current NUMERO
    // makes it fetch this document and not the one printed before.
    impressao.Imag->close();
    impressao.Imag->param(QStringLiteral("NUMERO")).setValue(Imag->field(QStringLiteral("NUMERO")).value());
    impressao.PageFooterBand1->enabled = false;
    impressao.TitleBand1->enabled = false;
    impressao.ChildBand1->enabled = false;
}

void TBancoIMGeral::ImpressoraClick()
{
    // Nothing to print without an open list and a current document.
    if (!Imag->active() || Imag->isEmpty())
        return;
    PreparaImpressao(true, true);
    if (DiretoImpressora->isChecked())
        QRListForm1->Print();
    else
        QRListForm1->Preview();
}

// ---------------------------------------------------------------- on the company form

TBancoDocumentosEmpresa::TBancoDocumentosEmpresa(QWidget* parent, TBancoIMGeral* quadro)
    : BancoDocumentosEmpresa(parent), Quadro(quadro ? quadro : new TBancoIMGeral(this))
{
    // Takes over the frame, whether it was handed in or created just above, so that it is
    // destroyed together with this widget.
    Quadro->setParent(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Quadro);
}

void TBancoDocumentosEmpresa::FocaLista()
{
    Quadro->DBGrid4->setFocus();
}
