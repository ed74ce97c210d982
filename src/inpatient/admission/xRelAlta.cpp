/*
 * Lays out, fills and outputs the discharge report of one ALTA row. The constructor builds the
 * bands and registers the controls under string keys. `Prepara` then reads the row with its
 * attendance and patient, writes the captions and memos through those keys and renders. The
 * signature picture has to be settled before `Prepara`, because the date line depends on whether
 * it is enabled and rendering is the last step. The free functions at the end follow that order
 * and hand the rendered report to the record's delivery, a PDF, the printer or the preview. The
 * `ns` flag, fixed at construction by the two classes, switches both the layout and the row
 * lookup.
 */
#include "inpatient/admission/xRelAlta.h"

#include <QDate>

#include "core/xRotinasDatas.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Gives a null image when the report has no author (0) or the image database is not available, so
// callers need only test `isNull()`.
QImage rubricaDe(int medico)
{
    if (medico == 0 || !SGBD || !SGBD->Imagens)
        return {};
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada);
}

}  // namespace WS_UNIDADE
}  // namespace

// The comparison is exact, so the caller trims first: "3 " would fall through to the discharge
// title. Every reason other than "2" and "3", an empty one included, gets that title too.
QString TituloRelAlta(const QString& motivo)
{
    if (motivo == QLatin1String("3"))
        return QStringLiteral("RELATÓRIO DE TRANSFERÊNCIA");
    if (motivo == QLatin1String("2"))
        return QStringLiteral("RELATÓRIO DE ÓBITO");
    return QStringLiteral("RELATÓRIO DE ALTA");
}

// Accepts a single digit from 1 to 7, blanks around it allowed, and uses it as an index: "3" gives
// 3 - 1 = 2, the third text, "3 - Transferência". Anything else, such as "8", "12" or an empty
// reason, gives an empty string instead of reading past the table.
QString TextoMotivoAlta(const QString& motivo)
{
    static const char* const textos[] = {"1 - Alta",     "2 - Óbito",    "3 - Transferência", "4 - Outros",
                                         "5 - Suspensas", "6 - A pedido", "7 - Internação"};
    const QString m = motivo.trimmed();
    if (m.size() == 1 && m[0] >= QLatin1Char('1') && m[0] <= QLatin1Char('7'))
        return QString::fromUtf8(textos[m[0].unicode() - '1']);
    return {};
}

// Three steps: the description of the TISS code, then the bare code when the table has no name for
// it, and the report's own reason only when the code is blank. An unknown code therefore still
// prints as stored and is not replaced by `motivo`.
QString MotivoDeAltaImpresso(const QString& tiss, const QString& motivo)
{
    const QString codigo = tiss.trimmed();
    if (const QString descricao = impint::descricaoTiss(codigo); !descricao.isEmpty())
        return descricao;
    return codigo.isEmpty() ? TextoMotivoAlta(motivo) : codigo;
}

TRelAlta::TRelAlta() : TRelAlta(report::Orientation::Portrait, false) {}

// Only the layout is built here; no data is read. `ns` is set in the initializer because the band
// types below depend on it, so changing the public field afterwards would alter what `Prepara`
// reads but not the bands.
TRelAlta::TRelAlta(report::Orientation orientacao, bool paginaProntuario) : ns(paginaProntuario)
{
    using report::px;
    title = QStringLiteral("Relatório de Alta");
    page.setPaper(report::Paper::A4);
    // The bands take the width of the page as it prints.
    page.orientation = orientacao;
    // Must follow the paper and orientation settings, as the memos and full-width captions are
    // sized from it.
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;

    // On the signed record's page the company block opens the report once, on a page of
    // its own in the combined report, and carries the page number.
    report::Band* topo = addBand(ns ? report::BandType::Title : report::BandType::PageHeader, px(96));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, largura);
    if (ns) {
        topo->forceNewPage = true;
        auto* pagina = topo->add<report::SystemData>(QRectF(px(480), px(16), px(120), px(12)),
                                                     report::SystemKind::PageNumber, QStringLiteral("Página: "));
        pagina->name = QStringLiteral("PaginaTitulo");
        pagina->font = report::font(QStringLiteral("Arial"), 7);
    }
    // The last argument of each `valor` is the key under which `Prepara` later fills the caption
    // with `poe`; rename both together.
    c.rotulo(topo, 480, 0, 120, QStringLiteral("Relatório de alta nº"));
    c.valor(topo, 602, 0, 100, "CODIGO");
    Titulo = c.valor(topo, 0, 70, 500, "TITULO");
    Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);

    report::Band* paciente = topo->addChild(px(54));
    c.rotulo(paciente, 0, 0, 40, QStringLiteral("Nome"));
    c.valor(paciente, 42, 0, 330, "A_NOME");
    c.rotulo(paciente, 380, 0, 110, QStringLiteral("Data do Relatório"));
    c.valor(paciente, 492, 0, 110, "DATA");
    c.rotulo(paciente, 0, 16, 80, QStringLiteral("Naturalidade"));
    c.valor(paciente, 82, 16, 200, "NATURALIDADE");
    c.rotulo(paciente, 380, 16, 110, QStringLiteral("Data da Alta Medica"));
    c.valor(paciente, 492, 16, 110, "DATAALTA");
    c.rotulo(paciente, 0, 32, 36, QStringLiteral("Idade"));
    c.valor(paciente, 38, 32, 40, "IDADE");
    c.rotulo(paciente, 90, 32, 70, QStringLiteral("Atendimento"));
    c.valor(paciente, 162, 32, 70, "CODIGOCPS");
    c.rotulo(paciente, 240, 32, 28, QStringLiteral("CID"));
    c.valor(paciente, 270, 32, 50, "A_CID");
    c.rotulo(paciente, 330, 32, 50, QStringLiteral("Registro"));
    c.valor(paciente, 382, 32, 70, "CODIGOPAC");
    c.rotulo(paciente, 460, 32, 76, QStringLiteral("Internado em"));
    c.valor(paciente, 538, 32, 80, "A_DATAFAT");
    BandaRecursoPublico = topo->addChild(px(18));
    // `largura` is already in report units while `valor` takes pixels, hence the division by
    // `px(1)`.
    QRLabel5 = c.valor(BandaRecursoPublico, 0, 2, largura / px(1), "QRLabel5");
    QRLabel5->font = report::font(QStringLiteral("Arial"), 9, report::Bold);

    // The detail band itself is almost empty; it carries the text sections as child bands, which
    // follow in the order they are added.
    report::Band* detalhe = addBand(report::BandType::Detail, px(2));
    // Each section is a heading with a memo below it, from 16 to 30 in a band 34 high, that
    // stretches with its text. The memo is stored under the ALTA column name, which must also
    // appear in the SELECT of `Prepara`. The heading is returned so that a caller can restyle it.
    const auto secao = [&](const QString& titulo, const char* coluna) {
        report::Band* b = detalhe->addChild(px(34));
        report::Label* l = c.rotulo(b, 0, 0, 300, titulo);
        auto* m = b->add<report::Memo>(QRectF(0, px(16), largura, px(14)));
        m->autoStretch = true;
        m->font = report::font(QStringLiteral("Arial"), 8);
        m->name = QString::fromLatin1(coluna);
        textos_[m->name] = m;
        return l;
    };
    secao(QStringLiteral("História da Admissão"), "HISTORICO");
    secao(QStringLiteral("Evolução no Internamento"), "EVOLUCAO");
    // The exams section takes its text from the MEDICAMENTO column; only its heading has a font of
    // its own.
    secao(QStringLiteral("Exames Complementares"), "MEDICAMENTO")->font =
        report::font(QStringLiteral("Arial"), 11, report::Bold | report::Italic);
    secao(QStringLiteral("Suspeita(s) Diagnóstica(s)"), "DIAGNOSTICO");
    secao(QStringLiteral("Condição de Alta"), "CONDICAO");
    secao(QStringLiteral("Orientações após Alta Hospitalar"), "PLANO");

    report::Band* resumo = addBand(report::BandType::Summary, px(170));
    // The page of the signed record: the discharging professional signs the page it ends on.
    resumo->beforePrint = [this](report::Band&, bool&) {
        // Runs while `render()` is printing, so `codigocps` and `cpfMedico_` must hold the row's
        // values by then. `pageNumber()` is the page on which the summary lands.
        if (ns && Dados && Dados->ProntuarioDigitalNS)
            AssinaPaginasInternacao(codigocps, cpfMedico_, {pageNumber()}, QStringLiteral("RelAltaNS"));
    };
    c.rotulo(resumo, 0, 4, 90, QStringLiteral("Motivo de Alta:"));
    MotivoTiss = c.valor(resumo, 92, 4, 400, "MOTIVOTISS");
    c.rotulo(resumo, 500, 4, 34, QStringLiteral("Tipo:"));
    Tipo = c.valor(resumo, 536, 4, 160, "TIPO");
    LinhaData = c.valor(resumo, 0, 26, 400, "LINHADATA");
    // The image and its visibility come from `poeRubrica`, not from `Prepara`.
    Assinatura = resumo->add<report::Picture>(QRectF(px(200), px(44), px(200), px(60)));
    Assinatura->name = QStringLiteral("Assinatura");
    Medico = c.valor(resumo, 0, 108, largura / px(1), "MEDICO");
    Medico->alignment = Qt::AlignHCenter;
    ReguaPaciente = c.valor(resumo, 200, 136, 300, "REGUAPACIENTE");
    ReguaPaciente->caption = QStringLiteral("______________________________________");
    ReguaPaciente->alignment = Qt::AlignHCenter;
    PacienteResponsavel = c.valor(resumo, 200, 150, 300, "PACIENTERESPONSAVEL");
    PacienteResponsavel->caption = QStringLiteral("Paciente ou Responsável");
    PacienteResponsavel->alignment = Qt::AlignHCenter;

    rodape_ = new RodapeInternacao(*this, QStringLiteral("RelAlta"));
}

TRelAltaNS::TRelAltaNS() : TRelAlta(report::Orientation::Landscape, true) {}

// The header and footer helpers are held by raw pointers created in the constructor, and this
// class owns them.
TRelAlta::~TRelAlta()
{
    delete cabecalho_;
    delete rodape_;
}

// Fills everything from one joined row and renders last. It returns false before touching any
// caption when the row is not found.
bool TRelAlta::Prepara()
{
    namespace d = WS_UNIDADE;
    // The inner joins mean that a report without its attendance or patient row counts as not
    // found. `:CODIGO` is the report number on the normal page but the attendance number on the
    // `ns` page, where the highest report number wins: of reports 12 and 15 of one attendance, 15
    // prints.
    const QVariantMap a = impint::linha(
        QStringLiteral("SELECT FIRST 1 ALTA.CODIGO, PACIENTE.A_NOME, ALTA.TIPOALTATISS, ALTA.CODIGOCPS, ALTA.MOTIVO, "
                       "PACIENTE.NASC, PACIENTE.CODIGOPAC, PACIENTE.SEXO, PACIENTE.NATURALIDADE, CPS1.A_DATAFAT, "
                       "CPS1.DATASAIDA, CPS1.CONVENIO, ALTA.HISTORICO, ALTA.EVOLUCAO, ALTA.DIAGNOSTICO, ALTA.CONDICAO, "
                       "ALTA.PLANO, ALTA.MEDICAMENTO, ALTA.MEDRESP, ALTA.A_MEDICO, ALTA.DATA, CPS1.A_CID, ALTA.TIPO_ALTA "
                       "FROM ALTA INNER JOIN CPS1 ON (CPS1.CODIGOCPS = ALTA.CODIGOCPS) "
                       "INNER JOIN PACIENTE ON (CPS1.CODIGOPAC = PACIENTE.CODIGOPAC) WHERE ") +
            (ns ? QStringLiteral("ALTA.CODIGOCPS = :CODIGO ORDER BY ALTA.CODIGO DESC")
                : QStringLiteral("ALTA.CODIGO = :CODIGO")),
        {{"CODIGO", ns ? codigocps : codigo}});
    if (a.isEmpty())
        return false;
    previewMinimizeButton = false;
    cabecalho_->Preenche();
    rodape_->Preenche();
    // The installation that hides the footer's print date and time.
    const bool semDataHora = impint::parametro("InstOcultaDataHoraRelAlta") == QLatin1String("S");
    // The lookup by name may find nothing, so each control is tested before it is switched.
    for (const char* nome : {"DataRodape", "HoraRodape"})
        if (report::Control* k = rodape_->Banda->control(QString::fromLatin1(nome)))
            k->enabled = !semDataHora;
    ControlesFicha& c = controles_;
    const auto v = [&a](const char* k) { return a.value(QString::fromLatin1(k)); };
    // Trimmed here because `TituloRelAlta` compares the code exactly.
    const QString motivo = v("MOTIVO").toString().trimmed();
    Titulo->caption = TituloRelAlta(motivo);
    c.poe("CODIGO", v("CODIGO").toString());
    c.poe("A_NOME", v("A_NOME").toString());
    // Both keys are taken back from the row: the normal page starts with only the report number,
    // the `ns` page with only the attendance, and the signing step needs the attendance.
    codigo = v("CODIGO").toInt();
    codigocps = v("CODIGOCPS").toInt();
    // A null date leaves both date captions blank. DATA and DATAALTA show the same ALTA.DATA; the
    // attendance's DATASAIDA serves only to choose the form of the date line below.
    const QString dataHora = v("DATA").isNull() ? QString()
                                                : v("DATA").toDateTime().toString(
                                                      ns ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm"));
    c.poe("DATA", dataHora);
    c.poe("DATAALTA", dataHora);
    c.poe("NATURALIDADE", v("NATURALIDADE").toString());
    c.poe("IDADE", QString::number(IdadeAnos(QDate::currentDate(), v("NASC").toDate())));
    c.poe("CODIGOCPS", v("CODIGOCPS").toString());
    c.poe("A_CID", v("A_CID").toString());
    c.poe("CODIGOPAC", v("CODIGOPAC").toString());
    c.poe("A_DATAFAT", impint::data(v("A_DATAFAT")));
    // The map key doubles as the column name, so a new section needs no extra code here.
    for (auto& [coluna, memo] : textos_)
        memo->lines = impint::linhasDoTexto(a.value(coluna));

    // The parameter decides whether the band prints at all, and the plan decides its text. With
    // the parameter at "S" and a FROMCONVENIO other than 10, or no plan row, the band prints with
    // an empty caption.
    BandaRecursoPublico->enabled = impint::parametro("RelAltaRecursoPublico") == QLatin1String("S");
    const QVariantMap plano = impint::linha(QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                            {{"C", v("CONVENIO")}});
    QRLabel5->caption = plano.value(QStringLiteral("FROMCONVENIO")).toInt() == 10
                            ? QStringLiteral("ESTA CONTA SERÁ PAGA EXCLUSIVAMENTE COM RECURSOS PÚBLICOS")
                            : QString();

    Tipo->caption = TextoMotivoAlta(motivo);
    MotivoTiss->caption = MotivoDeAltaImpresso(v("TIPOALTATISS").toString(), motivo);
    autor_ = v("A_MEDICO").toInt();
    const QVariantMap m =
        impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB, A_CPF FROM MEDICOS WHERE A_MEDICOS = :M"),
                      {{"M", v("A_MEDICO")}});
    cpfMedico_ = m.value(QStringLiteral("A_CPF")).toString();
    // Without a professional's row the caption stays empty, rather than printing a lone " CRM:  /
    // ".
    Medico->caption = m.isEmpty() ? QString()
                                  : m.value(QStringLiteral("A_NOME")).toString() + QStringLiteral(" CRM: ") +
                                        m.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral(" / ") +
                                        m.value(QStringLiteral("UFCREMEB")).toString();
    // Without a signature or a discharge the date is written by hand, unless the
    // installation prints it.
    const bool aMao = !ns && (!Assinatura->enabled || v("DATASAIDA").isNull()) &&
                      impint::parametro("DataRelAlta") != QLatin1String("S");
    // The printed form uses the report's own DATA, not the current day. On the normal page a
    // picture alone is not enough for it: with DATASAIDA still null the blanks are printed, unless
    // the parameter "DataRelAlta" is "S".
    LinhaData->caption = impint::campo(Dados->Empresas, "CIDADE") +
                         (aMao ? QStringLiteral(", ______ / ______ / __________")
                               : QStringLiteral(", ") + v("DATA").toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    // On by default: only an explicit "N" removes the patient's signature line, whereas the other
    // options here need an "S" to take effect.
    const bool assinaPaciente = impint::parametro("assinapacalta") != QLatin1String("N");
    PacienteResponsavel->enabled = assinaPaciente;
    ReguaPaciente->enabled = assinaPaciente;
    // Has to stay last, since the summary's hook and the output use the values set above.
    render();
    return true;
}

namespace {
namespace WS_UNIDADE {

// The scanned initials of the report's author, when there are some and `usa` agrees.
void poeRubrica(TRelAlta& rel, int medico, const std::function<bool()>& usa)
{
    // Call this before `Prepara`, which reads `Assinatura->enabled` for the date line and then
    // renders.
    const QImage rubrica = rubricaDe(medico);
    // The image is tested first, so `usa`, which may open a question, is not called when there is
    // nothing to add. An empty `usa` counts as agreement.
    rel.Assinatura->enabled = !rubrica.isNull() && (!usa || usa());
    rel.Assinatura->image = rel.Assinatura->enabled ? rubrica : QImage();
    rel.Assinatura->stretch = false;
}

// Read separately because the signature is settled before `Prepara` loads the row. A missing row
// or a null author gives 0, for which `rubricaDe` returns no image.
int autorDaAlta(int codigo)
{
    return impint::linha(QStringLiteral("SELECT A_MEDICO FROM ALTA WHERE CODIGO = :C"), {{"C", codigo}})
        .value(QStringLiteral("A_MEDICO"))
        .toInt();
}

}  // namespace WS_UNIDADE
}  // namespace

// The report comes back already rendered and owned by the caller. Null also covers a missing
// billing connection and a `Prepara` that fails.
std::unique_ptr<TRelAlta> RelAltaDoAtendimento(int codigocps)
{
    namespace d = WS_UNIDADE;
    if (!Dados || !Dados->conexoes().Fatura)
        return nullptr;
    const QVariant codigo = impint::linha(QStringLiteral("SELECT FIRST 1 CODIGO FROM ALTA WHERE CODIGOCPS = :C "
                                                         "ORDER BY CODIGO DESC"),
                                          {{"C", codigocps}})
                                .value(QStringLiteral("CODIGO"));
    if (codigo.isNull())
        return nullptr;
    auto rel = std::make_unique<TRelAlta>();
    rel->codigo = codigo.toInt();
    // With an empty condition the signature goes in without a question whenever an image exists.
    d::poeRubrica(*rel, d::autorDaAlta(rel->codigo), {});
    if (!rel->Prepara())
        return nullptr;
    return rel;
}

// Ownership of the report passes to the delivery function, so `rel` must not be used after the
// move.
DestinoProntuario EntregaAltaDoAtendimento(int codigocps, const SaidaProntuario& saida)
{
    std::unique_ptr<TRelAlta> rel = RelAltaDoAtendimento(codigocps);
    if (!rel)
        return DestinoProntuario::Falhou;
    return EntregaImpressaoProntuario(std::move(rel), saida, codigocps, QStringLiteral("alta.pdf"));
}

void ImprimeRelAlta(int codigo, bool direto, const QString& arquivoPDF)
{
    namespace d = WS_UNIDADE;
    // Number 0 stands for a report not yet created, so the user is told to create one and nothing
    // is read.
    if (codigo == 0) {
        ui::Dialogs::information(QStringLiteral("Favor criar um relatório de alta antes de imprimir"));
        return;
    }
    TRelAlta rel;
    rel.codigo = codigo;
    const QVariant codigocps = impint::linha(QStringLiteral("SELECT CODIGOCPS FROM ALTA WHERE CODIGO = :C"),
                                             {{"C", codigo}})
                                   .value(QStringLiteral("CODIGOCPS"));
    // Moves the shared CPS1 dataset to this report's attendance and leaves it there; it is not
    // moved when the report has no row.
    if (!codigocps.isNull() && Dados && Dados->CPS1)
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    // The question appears only when the author has a scanned image. Declining it disables the
    // picture, which also brings back the handwritten date line unless the installation prints the
    // date.
    d::poeRubrica(rel, d::autorDaAlta(codigo), [] {
        return ui::Dialogs::ask(QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?"));
    });
    if (!rel.Prepara())
        return;
    // The export does not replace the output below: the same rendered report is still printed or
    // previewed afterwards.
    if (!arquivoPDF.isEmpty())
        ExportaPDF(rel, arquivoPDF);
    if (direto) {
        rel.copies = 2;
        rel.print();
    } else {
        MostraImpressaoInternacao(rel, false);
    }
}
