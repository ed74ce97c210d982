// The ophthalmology examination's panel of the record page: both eyes' acuity, tonometry,
// refraction, keratoscopy and pachymetry and the three free texts, bound to the
// attendance's CPSOFTALMO row; entering the panel opens the row, leaving the page saves it.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Lays out the eye examination as a column of bound fields and ties the opening and posting of its
// dataset to keyboard focus. ligaOftalmologia does both: small lambdas create the editors and
// groups on one data source, then a listener on the application's focus changes decides when to
// open or post. That listener uses this function to ask whether the old or the new focus widget
// lies inside a container, counting the container itself and taking null as outside. The data
// source, the panel and the panel's layout must exist before ligaOftalmologia is called, or it
// neither builds nor listens.
bool dentroDe(const QWidget* w, const QWidget* pai)
{
    return w && pai && (w == pai || pai->isAncestorOf(w));
}

// Governs only the posting on focus change, not the opening. The comparison is exact, so a
// lower-case "s" does not count.
bool modoOftalmoDaMesa()
{
    return BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S");
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaOftalmologia()
{
    namespace d = WS_UNIDADE;
    db::DataSource* fonte = d_->Oftalmo ? d_->Oftalmo->xCPSOFTALMO : nullptr;
    if (!fonte || !d_->PanelOftalmologia || !d_->PanelOftalmologia->layout())
        return;
    d_->PainelReceitaOftalmo = new QWidget(d_->PanelOftalmologia);
    d_->PainelReceitaOftalmo->setObjectName(QStringLiteral("PainelReceitaOftalmo"));
    d_->PanelOftalmologia->layout()->addWidget(d_->PainelReceitaOftalmo);
    auto* raiz = new QVBoxLayout(d_->PainelReceitaOftalmo);
    auto* titulo = new QLabel(QStringLiteral("Exame Oftalmológico"), d_->PainelReceitaOftalmo);
    titulo->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold;"));
    raiz->addWidget(titulo);
    // The object name is "w_" plus the field name, as in w_CERA4; the search that hides fields
    // further down depends on this pattern.
    const auto edicao = [&](QWidget* pai, const char* campo) {
        auto* e = new ui::DBEdit(fonte, QString::fromLatin1(campo), pai);
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        return e;
    };
    // A group of rows "O.D." and "O.E." under its columns.
    const auto grupo = [&](const QString& legenda, const QStringList& colunas, const QList<QList<const char*>>& campos,
                           const QString& prefixo, const QString& unidade) {
        auto* g = new QGroupBox(legenda, d_->PainelReceitaOftalmo);
        auto* l = new QGridLayout(g);
        // Headings take row 0 from column 1 on, because column 0 holds the eye labels. With no
        // headings, row 0 simply stays empty.
        for (int c = 0; c < colunas.size(); ++c)
            l->addWidget(new QLabel(colunas.at(c), g), 0, c + 1);
        const QStringList olhos = {QStringLiteral("O.D."), QStringLiteral("O.E.")};
        for (int o = 0; o < campos.size(); ++o) {
            l->addWidget(new QLabel(olhos.value(o), g), o + 1, 0);
            for (int c = 0; c < campos.at(o).size(); ++c) {
                // The prefix goes before the first field only, and both share one cell through a
                // nested layout, so the columns still line up.
                if (!prefixo.isEmpty() && c == 0) {
                    auto* h = new QHBoxLayout;
                    h->addWidget(new QLabel(prefixo, g));
                    h->addWidget(edicao(g, campos.at(o).at(c)));
                    l->addLayout(h, o + 1, c + 1);
                } else {
                    l->addWidget(edicao(g, campos.at(o).at(c)), o + 1, c + 1);
                }
            }
            // The unit lands just after the last field: with one field per eye that is column 2.
            if (!unidade.isEmpty())
                l->addWidget(new QLabel(unidade, g), o + 1, int(campos.at(o).size()) + 1);
        }
        raiz->addWidget(g);
        // The grid is returned so that callers can add rows to it or reach its group box.
        return l;
    };
    grupo(QStringLiteral("Acuidade Visual S/C"), {}, {{"ACUIDADEOD"}, {"ACUIDADEOE"}}, QStringLiteral("20/"), {});
    grupo(QStringLiteral(" Tonometria "), {}, {{"TONOMETRIAOD"}, {"TONOMETRIAOE"}}, {}, QStringLiteral("MMHG"));
    QGridLayout* refracao = grupo(QStringLiteral(" Refração "),
                                  {QStringLiteral("Esferico"), QStringLiteral("Cilindro"), QStringLiteral("Eixo")},
                                  {{"REFRACAOOD", "REFRACAOCILOD", "REFRACAOEIXOOD"}, {"REFRACAOOE", "REFRACAOCILOE", "REFRACAOEIXOOE"}},
                                  {}, {});
    // Rows 1 and 2 are the two eyes, so the addition goes in row 3. The layout moves these widgets
    // from the panel into the group box when they are added.
    refracao->addWidget(new QLabel(QStringLiteral("ADD"), d_->PainelReceitaOftalmo), 3, 0);
    auto* add = new QHBoxLayout;
    add->addWidget(new QLabel(QStringLiteral("+"), d_->PainelReceitaOftalmo));
    add->addWidget(edicao(d_->PainelReceitaOftalmo, "ADICIONAL"));
    refracao->addLayout(add, 3, 1);
    grupo(QStringLiteral("Acuidade Visual C/C"), {}, {{"ACUIDADEOD1"}, {"ACUIDADEOE1"}}, QStringLiteral("20/"), {});
    const auto texto = [&](const QString& legenda, const char* campo) {
        raiz->addWidget(new QLabel(legenda, d_->PainelReceitaOftalmo));
        auto* m = new ui::DBMemo(fonte, QString::fromLatin1(campo), d_->PainelReceitaOftalmo);
        m->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        raiz->addWidget(m);
    };
    // Each call appends to the same vertical layout, so the order of the calls is the order on
    // screen.
    texto(QStringLiteral("Biomicroscopia"), "BIOMICROSCOPIA");
    texto(QStringLiteral("Fundoscopia ou Mapeamento de Retina"), "FUNDOSCOPIA");
    // The CERA numbers do not follow the groups: 1 to 4 are the right eye and 5 to 8 the left,
    // with the first two of each four shown here and the last two under pachymetry.
    grupo(QStringLiteral(" Ceratoscopia "), {}, {{"CERA1", "CERA2"}, {"CERA5", "CERA6"}}, {}, {});
    QGridLayout* paquimetria = grupo(QStringLiteral(" Paquimetria "), {}, {{"CERA3", "CERA4"}, {"CERA7", "CERA8"}}, {}, {});
    // The second pachymetry readings print on the sheet but are not typed here.
    for (const char* oculto : {"w_CERA4", "w_CERA8"})
        if (QWidget* w = paquimetria->parentWidget()->findChild<QWidget*>(QString::fromLatin1(oculto)))
            w->setVisible(false);
    texto(QStringLiteral("Microscopia"), "MICROSCOPIA");

    // Entering the panel opens the examination; leaving the record page saves it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // The signal comes for every focus move in the whole application, so the tests inside must
        // pick out the moves that matter.
        ui::guarded([&] {
            namespace dd = WS_UNIDADE;
            db::DataSet* ds = d_->CPSOFTALMO;
            if (!ds)
                return;
            // Opening looks at the examination panel alone, while posting below looks at the whole
            // of Tela3. An active dataset is not opened again, so returning to the panel keeps
            // pending edits.
            if (dd::dentroDe(agora, d_->PainelReceitaOftalmo) && !ds->active())
                ds->open();
            // A move between two widgets of Tela3 does not post, since the new one is still
            // inside. A null new widget, as when the application loses focus, does not post
            // either. The state test limits posting to a row being edited or inserted.
            if (dd::dentroDe(antes, d_->Tela3) && !dd::dentroDe(agora, d_->Tela3) && agora && dd::modoOftalmoDaMesa() &&
                ds->active() && (ds->state() == db::State::Edit || ds->state() == db::State::Insert))
                ds->post();
        });
    });
}
