/*
 * Edits one glasses prescription as a CPSOFTALMO row and prints it from what the controls show.
 * Mostra reopens the dataset empty and appends a row for the current attendance; the bound
 * controls then fill it. Gravar posts, and the after-post handler commits and reopens the dataset
 * on the saved key, so the window stays on that row. Cancelar and closing the window drop unposted
 * typing, while printing goes through a hook and neither needs nor causes a save.
 */
#include "consultation/xImprimirOculos.h"

#include <QBoxLayout>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "consultation/xGanchosReceitas.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// A QPointer turns null when the window is destroyed with its owner, so the next Instancia builds
// a new one instead of returning a dangling reference.
QPointer<TImprimirOculos> instancia;

bool vazio(const db::Field& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

TImprimirOculos& TImprimirOculos::Instancia(TDados& dados, QWidget* dono)
{
    using WS_UNIDADE::instancia;
    // The arguments count only when the window is built; a later call gets the existing one with
    // its first owner and data module.
    if (!instancia)
        instancia = new TImprimirOculos(dados, dono);
    return *instancia;
}

TImprimirOculos::TImprimirOculos(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("ImprimirOculos"));
    setWindowTitle(QStringLiteral("Impressão de Receita"));
    const TDados::Conexoes& c = dados.conexoes();
    ReceitaOculos = new db::DataSet(c.Fatura, c.TransFatura, this);
    ReceitaOculos->setObjectName(QStringLiteral("ReceitaOculos"));
    // One select serves two uses: a null INDICE matches no row and gives the empty set a new
    // prescription starts from, and a real key brings back the row just saved.
    ReceitaOculos->sql().setLines({QStringLiteral("SELECT * FROM CPSOFTALMO"), QStringLiteral("WHERE INDICE = :INDICE")});
    ReceitaOculos->setUpdateTable(QStringLiteral("CPSOFTALMO"), QStringLiteral("INDICE"));
    ReceitaOculos->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSOFTALMO"));
    {
        using enum db::FieldType;
        dados::declaraCampos(*ReceitaOculos, {
            {"INDICE", Integer},
            {"CODIGOCPS", Integer},
            {"EXAME", String, 30},
            {"LADO", String, 1},
            {"REFRACAOOD", String, 10},
            {"REFRACAOOE", String, 10},
            {"ACUIDADEOD", String, 10},
            {"ACUIDADEOE", String, 10},
            {"BIOMETRIAOD", String, 10},
            {"BIOMETRIAOE", String, 10},
            {"ADICAO", Float},
            {"DNP", String, 20},
            {"DNP1", String, 20},
            {"OBS", String, 40},
            {"OBS2", Memo},
        });
    }
    ReceitaOculos->afterPost = [this](db::DataSet& ds) { ReceitaOculosAfterPost(ds); };
    xReceitaOculos = new db::DataSource(ReceitaOculos, this);

    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Receita de Óculos"), this);
    titulo->setAlignment(Qt::AlignCenter);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    l->addWidget(titulo);

    // Every edit made here is bound to its column through xReceitaOculos, so that source must
    // exist before the first call. The column names do not match the controls: the spherical
    // value, for instance, lives in REFRACAOOD and the axis in BIOMETRIAOD.
    auto edicao = [this](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(xReceitaOculos, QString::fromLatin1(campo), this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    auto* tabela = new QGridLayout;
    const char* colunas[] = {"ESF", "CIL", "EIXO", "DNP"};
    // Headings start at grid column 1 because column 0 holds the eye labels.
    for (int i = 0; i < 4; ++i)
        tabela->addWidget(new QLabel(QString::fromLatin1(colunas[i]), this), 0, i + 1, Qt::AlignCenter);
    tabela->addWidget(new QLabel(QStringLiteral("OD"), this), 1, 0);
    tabela->addWidget(new QLabel(QStringLiteral("OE"), this), 2, 0);
    w_EsfericoOD = edicao("w_EsfericoOD", "REFRACAOOD");
    w_EsfericoOE = edicao("w_EsfericoOE", "REFRACAOOE");
    w_CilindricoOD = edicao("w_CilindricoOD", "ACUIDADEOD");
    w_CilindricoOE = edicao("w_CilindricoOE", "ACUIDADEOE");
    w_EixoOD = edicao("w_EixoOD", "BIOMETRIAOD");
    w_EixoOE = edicao("w_EixoOE", "BIOMETRIAOE");
    w_DNPOD = edicao("w_DNPOD", "DNP");
    w_DNPOE = edicao("w_DNPOE", "DNP1");
    // Both arrays must keep the order of the headings ESF, CIL, EIXO, DNP, as the index alone
    // decides the column an edit lands in.
    ui::DBEdit* const od[] = {w_EsfericoOD, w_CilindricoOD, w_EixoOD, w_DNPOD};
    ui::DBEdit* const oe[] = {w_EsfericoOE, w_CilindricoOE, w_EixoOE, w_DNPOE};
    for (int i = 0; i < 4; ++i) {
        tabela->addWidget(od[i], 1, i + 1);
        tabela->addWidget(oe[i], 2, i + 1);
    }
    tabela->addWidget(new QLabel(QStringLiteral("Adição"), this), 3, 0);
    w_Adicao = edicao("w_Adicao", "ADICAO");
    tabela->addWidget(w_Adicao, 3, 1);
    l->addLayout(tabela);

    auto* retorno = new QHBoxLayout;
    retorno->addWidget(new QLabel(QStringLiteral("OBS - Retornar em "), this));
    w_Retorno = new ui::DBComboBox(xReceitaOculos, QStringLiteral("OBS"), this);
    w_Retorno->setObjectName(QStringLiteral("w_Retorno"));
    w_Retorno->setItems({QStringLiteral("1 Ano"), QStringLiteral("6 meses"), QStringLiteral("30 dias"),
                         QStringLiteral("7 dias")});
    // The four periods are suggestions; another text such as "2 meses" can be typed as well.
    w_Retorno->setPickListOnly(false);
    retorno->addWidget(w_Retorno, 1);
    l->addLayout(retorno);
    l->addWidget(new QLabel(QStringLiteral("Observações"), this));
    w_Observacoes = new ui::DBMemo(xReceitaOculos, QStringLiteral("OBS2"), this);
    w_Observacoes->setObjectName(QStringLiteral("w_Observacoes"));
    l->addWidget(w_Observacoes);

    auto* botoes = new QHBoxLayout;
    Gravar = new QPushButton(QStringLiteral("Gravar"), this);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    botoes->addWidget(Gravar);
    botoes->addWidget(Cancelar);
    botoes->addStretch();
    botoes->addWidget(Imprimir);
    l->addLayout(botoes);
    FiguraDoBotao(Gravar, QStringLiteral("print1.bmp"));
    FiguraDoBotao(Cancelar, QStringLiteral("Cancelar.bmp"));

    ui::connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    ui::connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
}

TImprimirOculos::~TImprimirOculos() = default;

void TImprimirOculos::Mostra()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Read on each showing, since the window outlives the attendance it was first opened for;
    // without a current attendance the key is null.
    codigocps_ = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    Imprimir->setEnabled(bool(Ganchos_Receitas().ImprimeReceitaOculos));
    ReceitaOculos->close();
    // INDICE = NULL is true for no row, so the reopened dataset is empty and the append below
    // starts a new prescription instead of touching a stored one.
    ReceitaOculos->param(QStringLiteral("INDICE")).setValue(QVariant());
    ReceitaOculos->open();
    ReceitaOculos->append();
    ReceitaOculos->field(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    ui::Modal::exec(*this);
}

void TImprimirOculos::GravarClick()
{
    db::DataSet& ds = *ReceitaOculos;
    if (!ds.active())
        return;
    // After a first save the reopened row is in browse state, so a second Gravar changes that same
    // row and adds no other.
    if (ds.state() == db::State::Browse)
        ds.edit();
    // Brings text still held in the controls into the fields before the post, which would
    // otherwise miss it.
    ui::DataControl::updateRecords(ds);
    // The window has no control for these two columns, so a blank one is stored as "0".
    for (const char* campo : {"EXAME", "LADO"})
        if (WS_UNIDADE::vazio(ds.field(QString::fromLatin1(campo))))
            ds.field(QString::fromLatin1(campo)).setAsString(QStringLiteral("0"));
    ds.post();
}

void TImprimirOculos::ReceitaOculosAfterPost(db::DataSet& ds)
{
    // The key must be taken before the close, because the reopen needs it to find the row again.
    // The commit comes first and ends the whole transaction, so other work pending in it is
    // committed too.
    const QVariant chave = ds.field(QStringLiteral("INDICE")).value();
    ds.transaction()->commitWork();
    ds.close();
    ds.param(QStringLiteral("INDICE")).setValue(chave);
    ds.open();
}

void TImprimirOculos::CancelarClick()
{
    if (ReceitaOculos->active())
        ReceitaOculos->cancel();
    // Calls the base directly, as the typed row has already been dropped and the override would
    // only cancel again.
    QDialog::reject();
}

// Escape and the title bar's close button arrive here through QDialog. A row already saved has
// been committed, so only changes since then are lost.
void TImprimirOculos::reject()
{
    ui::guarded([this] {
        if (ReceitaOculos->active())
            ReceitaOculos->cancel();
    });
    QDialog::reject();
}

void TImprimirOculos::ImprimirClick()
{
    const auto& imprime = Ganchos_Receitas().ImprimeReceitaOculos;
    if (!imprime)
        return;
    // The values come from the controls and not from the dataset, so the print shows what is typed
    // even if it was not saved. Members ending in 1 take the left eye, their namesakes the right.
    ValoresReceitaOculos v;
    v.w_Esferico = w_EsfericoOD->text();
    v.w_Esferico1 = w_EsfericoOE->text();
    v.w_Cilindrico = w_CilindricoOD->text();
    v.w_Cilindrico1 = w_CilindricoOE->text();
    v.w_Eixo = w_EixoOD->text();
    v.w_Eixo1 = w_EixoOE->text();
    v.w_DNP = w_DNPOD->text();
    v.w_DNP1 = w_DNPOE->text();
    v.w_AdicaoPerto = w_Adicao->text();
    // The return period, when given, heads the observations.
    const QString retorno = w_Retorno->currentText().trimmed();
    const QString observacoes = w_Observacoes->toPlainText();
    // A period "6 meses" with the note "Uso diário" gives "Retornar em 6 meses", a carriage return
    // and "Uso diário". Without a note no trailing return is added, and without a period the note
    // stands alone.
    v.W_obS = retorno.isEmpty() ? observacoes
                                : QStringLiteral("Retornar em ") + retorno +
                                      (observacoes.isEmpty() ? QString() : QStringLiteral("\r") + observacoes);
    imprime(v);
}
