// The chart's evolution prints: "Impressão" of the note under the cursor (preview, print,
// the PDF of the advanced signature, or the PDF handed to the local signing page), the
// printed mark of one's own notes, the two period dialogs, and the referral sheets of
// the physician lists' menu.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <ios>
#include <memory>

#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "data/xAssinaturaEletronica.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"
#include "inpatient/nursing/prints/xFicha_Evolucao.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoR2.h"
#include "inpatient/nursing/prints/xFicha_Referencia.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucaoServ.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/report/CompositeReport.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// The print forms the chart keeps for its whole life, made on first use.
class FichasEvolucaoCarta : public QObject {
public:
    // Keeps the print forms between clicks. The four forms start out null and are created by the
    // commands that need them.
    explicit FichasEvolucaoCarta(QObject* parent) : QObject(parent)
    {
        // Da finds the holder by this name; if the two differed, each call would create another
        // one.
        setObjectName(QStringLiteral("FichasEvolucaoCarta"));
        // Referral on the front, counter-referral on the back of one sheet.
        Referencia.duplex = true;
        // The pointers are read when the composite asks for its pages, not now, while they are
        // still null. A sheet not yet created is skipped, and the order of the two calls puts the
        // referral on the front.
        Referencia.onAddReports = [this](report::CompositeReport& c) {
            if (referencia)
                c.add(*referencia);
            if (contraReferencia)
                c.add(*contraReferencia);
        };
    }
    std::unique_ptr<TFicha_Evolucao> paisagem;
    std::unique_ptr<TFicha_EvolucaoR2> retrato;
    std::unique_ptr<TFichaReferencia> referencia;
    std::unique_ptr<TFichaReferencia2> contraReferencia;
    // Declared last so that it is destroyed first, before the sheets its callback refers to.
    report::CompositeReport Referencia;

    // Returns the one holder of this chart, creating it on the first call. The chart is its parent
    // and deletes it, so callers must not. The search covers direct children by name, and no other
    // direct child may use that name.
    static FichasEvolucaoCarta& Da(TCad_Enfermagem& carta)
    {
        if (auto* f = carta.findChild<FichasEvolucaoCarta*>(QStringLiteral("FichasEvolucaoCarta"),
                                                            Qt::FindDirectChildrenOnly))
            return *f;
        return *new FichasEvolucaoCarta(&carta);
    }
};

bool editandoEvolucao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

// The unsaved note is saved first, or the command is left (false).
bool gravaAntesDeImprimir(db::DataSet& ev, bool paraSemGravar)
{
    // With nothing pending there is no question to ask, and the command goes on.
    if (!editandoEvolucao(ev))
        return true;
    if (ui::Dialogs::ask(QStringLiteral("Atenção. Evolucão atual sem gravar\rDeseja Gravar?"))) {
        ev.post();
        return true;
    }
    // Reached when the user declines to save. ImpressaoClick passes true and stops here, because
    // it would print the stored note without the changes; TodasEvolucoesClick passes false and
    // carries on.
    return !paraSemGravar;
}

}  // namespace WS_UNIDADE
}  // namespace

// Wires the buttons and the referral menu. It has to run after the evolution grids and their tabs
// exist, since the menu is attached only to the grids already in GradesEvolucao.
void TCad_Enfermagem::CriaImpressaoEvolucao()
{
    for (QPushButton* b : {d_->BitBtn1, d_->TodosdoServico, d_->BitBtn3})
        b->setEnabled(true);
    ui::connect(d_->BitBtn1, &QPushButton::clicked, this, [this] { ImpressaoClick(); });
    ui::connect(d_->TodosdoServico, &QPushButton::clicked, this, [this] { TodasEvolucoesClick(true); });
    ui::connect(d_->BitBtn3, &QPushButton::clicked, this, [this] { TodasEvolucoesClick(false); });

    d_->PopupMenu1 = new QMenu(this);
    d_->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ui::connect(d_->PopupMenu1->addAction(QStringLiteral("Todas")), &QAction::triggered, this,
                [this] { ReferenciasTodasClick(); });
    ui::connect(d_->PopupMenu1->addAction(QStringLiteral("Ficha de Referência")), &QAction::triggered, this,
                [this] { FichaReferenciaClick(); });
    ui::connect(d_->PopupMenu1->addAction(QStringLiteral("Ficha de Contra-Referência")), &QAction::triggered, this,
                [this] { FichaContraReferenciaClick(); });
    // The physician and dentistry lists offer the referral sheets.
    for (ui::DBGrid* g : d_->GradesEvolucao) {
        // The place of a grid in the widget tree decides whether it gets the menu. Either tab may
        // be absent, hence the null tests.
        const bool medica = d_->TabMedica && d_->TabMedica->isAncestorOf(g);
        const bool odonto = d_->TabOdontologia && d_->TabOdontologia->isAncestorOf(g);
        if (!medica && !odonto)
            continue;
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point arrives in the grid's own coordinates, while the menu opens in screen
        // coordinates.
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { d_->PopupMenu1->popup(g->mapToGlobal(p)); });
    }
}

// Takes the note under the cursor through one of three outputs: export for the signing mode,
// export plus the local signing page, or the ordinary print. The note is then marked as printed,
// and the tabs and cursor go back to where they were.
void TCad_Enfermagem::ImpressaoClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& ev = *Evolucao;
    // Zero stands for no note: a closed or empty dataset ends in the message below.
    const int evolucao = ev.active() && !ev.isEmpty() ? ev.field(QStringLiteral("EVOLUCAO")).asInteger() : 0;
    if (evolucao <= 0) {
        ui::Dialogs::information(QStringLiteral("Nada a imprimir"));
        return;
    }
    if (!d::gravaAntesDeImprimir(ev, true))
        return;
    // The tab positions are noted before anything is printed, so they can be put back at the end.
    const int topo = d_->PageControl1->currentIndex();
    const int medica = d_->PageControl2->currentIndex();
    const int codigocps = ev.field(QStringLiteral("CODIGOCPS")).asInteger();

    d::FichasEvolucaoCarta& fichas = d::FichasEvolucaoCarta::Da(*this);
    // The cloud signing page reads the landscape file: the signing mode writes that one
    // whatever model prints, so the page never signs a missing or older copy.
    const bool paraAssinatura = d_->BitBtn1->property("Tag").toInt() == 7;
    // Portrait is used if CheckBox6 has been hidden or is ticked; landscape is left for a visible,
    // unticked box and for the signing mode. isHidden() looks at the box itself, so standing on a
    // tab that is not shown does not count as hidden.
    const bool retrato = !paraAssinatura && (d_->CheckBox6->isHidden() || d_->CheckBox6->isChecked());
    FichaEvolucaoImpressa* ficha = nullptr;
    if (retrato) {
        if (!fichas.retrato)
            fichas.retrato = std::make_unique<TFicha_EvolucaoR2>();
        ficha = fichas.retrato.get();
    } else {
        if (!fichas.paisagem)
            fichas.paisagem = std::make_unique<TFicha_Evolucao>();
        ficha = fichas.paisagem.get();
        // Set on every print because the form is kept: a change to the parameter then takes effect
        // without reopening the chart.
        ficha->MostraPermanencia = ParametroAparado("InstPermanenciaEvolucao") == QLatin1String("S");
    }
    // The note is chosen before the form's own dataset is opened. This is not the chart's
    // Evolucao, so the cursor of the list stays put.
    ficha->SelecionaEvolucao(evolucao);
    ficha->Evolucao->open();
    if (const QString titulo = TituloEvolucaoDaCarta(*this, retrato); !titulo.isEmpty())
        ficha->w_Titulo = titulo;

    // Note 123 of attendance 45 in portrait becomes prontuario_45/evolucaoR2_123.pdf. The
    // different prefixes keep the two layouts from overwriting each other.
    const QString nome = (retrato ? QStringLiteral("evolucaoR2_") : QStringLiteral("evolucao_")) + QString::number(evolucao);
    const QString subpasta = QStringLiteral("prontuario_") + QString::number(codigocps);
    // The signed copies land in their own folder, made before each export.
    const auto pastaAssinados = [this, &subpasta] {
        // Without this setting there is no folder to prepare, and Caminhopdf2 is left as it was.
        const QString raiz = ParametroAparado("pasta_prontuario_assinado");
        if (raiz.isEmpty())
            return;
        const QString pasta = QDir(raiz).filePath(subpasta);
        QDir().mkpath(pasta);
        setProperty("Caminhopdf2", pasta);
    };
    // Writes the PDF and reports whether there was a root folder to write to. Caminhopdf is set
    // only after the export, so it names a file that has been through exportPdf.
    const auto exporta = [this, ficha, &nome, &subpasta]() -> bool {
        QString raiz;
        PastaProntuario(raiz);
        if (raiz.isEmpty())
            return false;
        // The note's own attendance, whichever one the shared record stands on.
        const QString pasta = QDir(raiz).filePath(subpasta);
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
        ficha->exportPdf(arquivo);
        setProperty("Caminhopdf", arquivo);
        return true;
    };

    // The signing mode comes first and ignores cbAssinar. It leaves the paths in the two
    // properties and opens no preview or page itself.
    if (paraAssinatura) {
        pastaAssinados();
        exporta();
    } else if (d_->cbAssinar->isChecked()) {
        if (ParametroAparado("pasta_prontuario").isEmpty()) {
            ui::Dialogs::information(QStringLiteral("Configuração de pasta para armazenamento arquivos digitais não "
                                                    "definido\rParametro de Configuração: pasta_prontuario"));
            // Leaves before the note is marked, so a note that could not be exported for want of a
            // folder does not count as printed.
            return;
        }
        pastaAssinados();
        if (exporta()) {
            // A missing user dataset or column gives an empty CPF, and the signing page is still
            // opened.
            const QString cpf = dados_.Vendedor && dados_.Vendedor->findField(QStringLiteral("A_CPF"))
                                    ? dados_.Vendedor->field(QStringLiteral("A_CPF")).asString()
                                    : QString();
            const QUrl endereco = PaginaAssinadorLocal(subpasta + QStringLiteral("/") + nome, cpf.trimmed());
            // When an opener has been set it takes the place of the desktop browser; otherwise the
            // address goes to the system's default one.
            if (auto& abre = AbrePaginaAssinador())
                abre(endereco);
            else
                QDesktopServices::openUrl(endereco);
        }
    } else {
        EnviaEvolucaoImpressa(*ficha, d_->CheckBox1->isChecked());
    }

    // The author's own unsigned note is marked printed; nothing else of the note changes.
    MarcaEvolucaoImpressa(*ev.database(), ev.transaction(), evolucao, dados_.UsuarioLogado());
    // Pending events are handled before the tabs are restored, so that a page change still in the
    // queue does not undo it.
    QCoreApplication::processEvents();
    // An index of -1 means there was no current page, and the upper check covers a page removed in
    // the meantime.
    if (topo >= 0 && topo < d_->PageControl1->count())
        d_->PageControl1->setCurrentIndex(topo);
    if (medica >= 0 && medica < d_->PageControl2->count())
        d_->PageControl2->setCurrentIndex(medica);
    if (ev.active()) {
        // The refresh brings in the printed mark. The cursor is then set by note number, since its
        // row position may differ after the reload.
        ev.refresh();
        ev.locate(QStringLiteral("EVOLUCAO"), evolucao);
    }
}

// Opens the period dialog, in its service form or the general one. Unlike ImpressaoClick it does
// not need a note under the cursor.
void TCad_Enfermagem::TodasEvolucoesClick(bool servico)
{
    namespace d = WS_UNIDADE;
    // The result is ignored because with false it is true whatever the answer. If the user
    // declines, the note simply stays in editing behind the dialog.
    d::gravaAntesDeImprimir(*Evolucao, false);
    const int topo = d_->PageControl1->currentIndex();
    const int medica = d_->PageControl2->currentIndex();
    TFiltroLancEvolucao& filtro = servico ? TFiltroLancEvolucaoServ::Da(*this) : TFiltroLancEvolucao::Da(*this);
    filtro.setWindowTitle(servico ? QStringLiteral("Todos os Serviços") : QStringLiteral("Todos"));
    // Set on each opening, so the dialog works on the attendance the chart shows now.
    filtro.pcodigocps = QString::number(CodigoCPS());
    ui::Modal::exec(filtro);
    if (topo >= 0 && topo < d_->PageControl1->count())
        d_->PageControl1->setCurrentIndex(topo);
    if (medica >= 0 && medica < d_->PageControl2->count())
        d_->PageControl2->setCurrentIndex(medica);
    // A note left unsaved stays being written.
    if (d_->PageControl1->currentWidget() == d_->TabMedica && Evolucao->active() && !d::editandoEvolucao(*Evolucao))
        Evolucao->refresh();
}

namespace {
namespace WS_UNIDADE {

// Creates the referral sheet on first use and aims it again on every call. As the form is kept,
// anything not set here would still hold the values of the previous note.
TFichaReferencia& referenciaDaCarta(TCad_Enfermagem& carta)
{
    FichasEvolucaoCarta& f = FichasEvolucaoCarta::Da(carta);
    if (!f.referencia)
        f.referencia = std::make_unique<TFichaReferencia>();
    f.referencia->CODIGOCPS = carta.CodigoCPS();
    f.referencia->IdComplementar = 0;
    const db::DataSet& ev = *carta.Evolucao;
    // The cast is there only to call field(), and the value is just read. With no note under the
    // cursor EVOLUCAO becomes 0, clearing the earlier one.
    f.referencia->EVOLUCAO =
        ev.active() && !ev.isEmpty() ? const_cast<db::DataSet&>(ev).field(QStringLiteral("EVOLUCAO")).asInteger() : 0;
    return *f.referencia;
}

// Aimed by attendance alone: unlike the referral, it is given no note number.
TFichaReferencia2& contraReferenciaDaCarta(TCad_Enfermagem& carta)
{
    FichasEvolucaoCarta& f = FichasEvolucaoCarta::Da(carta);
    if (!f.contraReferencia)
        f.contraReferencia = std::make_unique<TFichaReferencia2>();
    f.contraReferencia->CODIGOCPS = carta.CodigoCPS();
    f.contraReferencia->IdComplementar = 0;
    return *f.contraReferencia;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::FichaReferenciaClick()
{
    WS_UNIDADE::referenciaDaCarta(*this).preview();
}

void TCad_Enfermagem::FichaContraReferenciaClick()
{
    WS_UNIDADE::contraReferenciaDaCarta(*this).preview();
    // The list is filtered again with the type, condition and patient option in force, so the user
    // comes back to the same selection after the preview.
    FiltraEvolucao(TipoFiltro(), CondicaoFiltro(), d_->filtroPaciente_);
}

void TCad_Enfermagem::ReferenciasTodasClick()
{
    namespace d = WS_UNIDADE;
    d::FichasEvolucaoCarta& f = d::FichasEvolucaoCarta::Da(*this);
    try {
        // Both pages aimed at the note under the cursor; the composite lists them itself.
        d::referenciaDaCarta(*this);
        // The returned sheets are not used here. What counts is that both calls create and aim
        // them, as the composite skips a sheet that does not exist.
        d::contraReferenciaDaCarta(*this);
        f.Referencia.preview();
        QCoreApplication::processEvents();
    } catch (const std::bad_alloc& e) {
        ui::Dialogs::warning(QStringLiteral("Limite de memória excedida: ") + QString::fromLocal8Bit(e.what()));
    } catch (const std::ios_base::failure& e) {
        ui::Dialogs::warning(QStringLiteral("Erro de entrada/saída: ") + QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        ui::Dialogs::warning(QString::fromLocal8Bit(e.what()));
    }
    // Outside the try, so the list is filtered again even when the preview failed and only a
    // warning was shown.
    FiltraEvolucao(TipoFiltro(), CondicaoFiltro(), d_->filtroPaciente_);
}
