/*
 * Prints a professional's registration sheet followed by two lists, specialties and insurers.
 * monta builds the layout once for both classes: the fields of the sheet read whichever dataset it
 * is given, while the lists hang under a detail row driven by Medico. Each Prepara then closes the
 * three queries, binds the same A_MEDICOS to them, reopens them and renders. TFicha_MedicoCompleta
 * feeds the sheet from its own query, and TFicha_MedicoVazia from the shared Dados->Medicos.
 */
#include "registry/profissionais/xFicha_MedicoCompleta.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

namespace {
namespace WS_UNIDADE {

// Gives a closed dataset holding only its SQL, owned by the caller; the parameter must be bound
// before it is opened.
std::unique_ptr<db::DataSet> conjunto(const QStringList& linhas)
{
    auto ds = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    ds->sql().setLines(linhas);
    return ds;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_MedicoCompleta::TFicha_MedicoCompleta()
{
    namespace d = WS_UNIDADE;
    // All three queries name their parameter A_MEDICOS, which lets both Prepara methods bind them
    // in one loop; a query added here should keep that name.
    Medico = d::conjunto({QStringLiteral("SELECT * FROM MEDICOS"), QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS")});
    // The left join keeps a DEFPROF1 row whose specialty code has no match, with an empty name.
    // Trimming both sides lets codes match despite differences in padding.
    Especialidades = d::conjunto(
        {QStringLiteral("SELECT ESPECIALIDADE.NOME FROM DEFPROF1 LEFT JOIN ESPECIALIDADE ON "
                        "(TRIM(ESPECIALIDADE.CODESP) = TRIM(DEFPROF1.ESPECIALIDADE))"),
         QStringLiteral("WHERE DEFPROF1.A_MEDICOS = :A_MEDICOS"), QStringLiteral("ORDER BY ESPECIALIDADE.NOME")});
    // An inner join here, so a restriction whose insurer is not in CONVENIO is dropped from the
    // list.
    Restricoes = d::conjunto({QStringLiteral("SELECT MEDICOREST.CONVENIO, CONVENIO.A_NOME FROM MEDICOREST JOIN CONVENIO ON "
                                             "(CONVENIO.CONVENIO = MEDICOREST.CONVENIO)"),
                              QStringLiteral("WHERE MEDICOREST.A_MEDICOS = :A_MEDICOS"),
                              QStringLiteral("ORDER BY CONVENIO.A_NOME, MEDICOREST.TIPO")});
}

TFicha_MedicoCompleta::~TFicha_MedicoCompleta()
{
    // Detaches the report while Medico is still alive, since the members go only after this body.
    Relatorio.setDataSet(nullptr);
}

// Must run once per object, as each call adds another set of bands to Relatorio. fonte supplies
// only the professional's code, the sheet's fields and the notes; the detail row and the two lists
// use this object's own queries whatever is passed.
void TFicha_MedicoCompleta::monta(db::DataSet* fonte, const QString& identificador)
{
    using report::px;
    Relatorio.title = QStringLiteral("Ficha de Cadastro do Médico");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.printIfEmpty = true;
    const qreal largura = Relatorio.page.contentWidth();
    report::Band* cabecalho = CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Ficha de Cadastro do Médico"));
    auto* codigo = cabecalho->add<report::DataText>(QRectF(largura - px(80), px(72), px(80), px(18)), fonte,
                                                    QStringLiteral("A_MEDICOS"));
    codigo->name = QStringLiteral("Codigo");
    codigo->alignment = Qt::AlignRight;

    report::Band* ficha = Relatorio.addBand(report::BandType::Title, px(300));
    ficha->name = QStringLiteral("Ficha");
    ficha->addLabel(QRectF(0, 0, largura, px(16)), QStringLiteral(" Informações Importantes "))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    // Boxes fill left to right, two per row, in this order. A null field prints the caption alone,
    // leaving its space blank.
    const struct {
        const char* rotulo;
        const char* campo;
    } caixas[] = {{"Nome Completo", "A_NOME"},   {"CREMEB / UF", "A_CREMEB"},      {"E-mail", "EMAIL"},
                  {"RG", "IDENTIDADE"},          {"Expedição", nullptr},          {"CPF", "A_CPF"},
                  {"Nascimento", "NASCIMENTO"},  {"Endereço Residencial", "ENDERECO"}, {"Bairro", "BAIRRO"},
                  {"Município", "CIDADE"},       {"UF", "UF"},                     {"CEP", "CEP"},
                  {"Telefone", "TELEFONE1"},     {"Celular", "TELEFONE3"},         {"Pessoa Jurídica", "EMPRESA"},
                  {"CNPJ", "CNPJ"},              {"Endereço Comercial", "ENDERECO1"}, {"Bairro", "BAIRRO1"},
                  {"Cidade", "CIDADE1"},         {"CEP", "CEP1"}};
    const qreal metade = largura / 2;
    int i = 0;
    for (const auto& c : caixas) {
        // Even positions go to the left half and odd ones to the right, and the integer division
        // gives the row. CPF, at position 5, falls in the right half of row 2, at 18 + 2 * 24 = 66
        // px.
        const qreal x = (i % 2) * metade;
        const qreal y = px(18) + (i / 2) * px(24);
        ficha->addLabel(QRectF(x, y, px(110), px(14)), QString::fromUtf8(c.rotulo))->font =
            report::font(QStringLiteral("Arial"), 7, report::Bold);
        // The control takes its field's name, so the two "Bairro" boxes remain distinct as BAIRRO
        // and BAIRRO1. Only NASCIMENTO gets a date format.
        if (c.campo)
            ficha->add<report::DataText>(QRectF(x + px(112), y, metade - px(116), px(14)), fonte,
                                         QString::fromLatin1(c.campo),
                                         QLatin1String(c.campo) == QLatin1String("NASCIMENTO") ? QStringLiteral("dd/mm/yyyy")
                                                                                                 : QString())
                ->name = QString::fromLatin1(c.campo);
        ++i;
    }
    // Adding 1 before halving rounds up, so an odd last box still gets a full row. The 20 boxes
    // make 10 rows, which puts the notes at 18 + 240 = 258 px.
    const qreal yObs = px(18) + ((i + 1) / 2) * px(24);
    ficha->addLabel(QRectF(0, yObs, largura, px(14)), QStringLiteral("Outras Informações"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    auto* obs = ficha->add<report::DataText>(QRectF(0, yObs + px(16), largura, px(14)), fonte, QStringLiteral("OBSERVACAO2"));
    obs->name = QStringLiteral("OBSERVACAO2");
    // The notes can run past one line, so the text wraps and the control grows with it.
    obs->wordWrap = true;
    obs->autoStretch = true;
    // Replaces the provisional 300 with the height really used, 258 + 34 = 292 px for the present
    // boxes, so the band follows the table when boxes are added.
    ficha->height = yObs + px(34);

    // One row (the professional) carries the two lists under the sheet.
    Relatorio.setDataSet(Medico.get());
    // Zero height because this row shows nothing itself; it is only the parent the two lists are
    // attached to.
    report::Band* linhaMedico = Relatorio.addBand(report::BandType::Detail, 0);
    linhaMedico->name = QStringLiteral("DetailMedico");
    report::SubDetailBand* esp = Relatorio.addSubDetail(px(15), linhaMedico);
    esp->name = QStringLiteral("Especialidades");
    esp->setDataSet(Especialidades.get());
    // A professional with no specialties gets no such section; the insurers' list below follows
    // the same rule.
    esp->printIfEmpty = false;
    esp->addHeader(px(16))->addLabel(QRectF(0, 0, largura, px(15)), QStringLiteral(" Especialidades "))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    esp->add<report::DataText>(QRectF(0, 0, largura, px(14)), Especialidades.get(), QStringLiteral("NOME"));

    report::SubDetailBand* conv = Relatorio.addSubDetail(px(15), linhaMedico);
    conv->name = QStringLiteral("Convenios");
    conv->setDataSet(Restricoes.get());
    conv->printIfEmpty = false;
    conv->addHeader(px(16))->addLabel(QRectF(0, 0, largura, px(15)),
                                      QStringLiteral(" Convênios                          Próprio   Restrição"))
        ->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    auto* linha = conv->add<report::DataText>(QRectF(0, 0, largura, px(14)), Restricoes.get(), QStringLiteral("CONVENIO"));
    // The bound CONVENIO is replaced at print time by code and name from the current row, so code
    // 12 with the name ABC prints as "12-ABC".
    linha->onPrint = [this](report::TextControl&, QString& texto) {
        texto = Restricoes->field(QStringLiteral("CONVENIO")).asString() + QStringLiteral("-") +
                Restricoes->field(QStringLiteral("A_NOME")).asString();
    };
    RodapeImpressoProfissional(Relatorio, identificador);
}

// Returns false, with nothing rendered, when no professional has this code; the two list queries
// are then left closed.
bool TFicha_MedicoCompleta::Prepara(const QVariant& medico)
{
    // The layout is built on the first call and reused later. It can't move to this class's
    // constructor, because TFicha_MedicoVazia builds its own with another source and would end up
    // with two sets of bands.
    if (Relatorio.bands().empty())
        monta(Medico.get(), QStringLiteral("Ficha_MedicoCompleta"));
    for (db::DataSet* ds : {Medico.get(), Especialidades.get(), Restricoes.get()}) {
        ds->close();
        // A null code is bound as 0, so it goes through the same not-found test as any unknown
        // code.
        ds->param(QStringLiteral("A_MEDICOS")).setValue(medico.isNull() ? QVariant(0) : medico);
    }
    Medico->open();
    if (Medico->isEmpty())
        return false;
    Especialidades->open();
    Restricoes->open();
    Relatorio.render();
    return true;
}

TFicha_MedicoVazia::TFicha_MedicoVazia()
{
    // The sheet's fields are tied to the shared dataset, so they show its current row at render
    // time, not a fresh read from the table.
    monta(Dados->Medicos, QStringLiteral("FichaMedicoVazia"));
}

void TFicha_MedicoVazia::Prepara()
{
    // Without a current professional the code falls back to 0 for the three queries. Unlike the
    // complete sheet, this one renders whatever they return, since an empty form is a valid result
    // here.
    const bool temMedico = Dados->Medicos->active() && !Dados->Medicos->isEmpty();
    const QVariant codigo = temMedico ? Dados->Medicos->field(QStringLiteral("A_MEDICOS")).value() : QVariant(0);
    for (db::DataSet* ds : {Medico.get(), Especialidades.get(), Restricoes.get()}) {
        ds->close();
        ds->param(QStringLiteral("A_MEDICOS")).setValue(codigo);
        ds->open();
    }
    Relatorio.render();
}
