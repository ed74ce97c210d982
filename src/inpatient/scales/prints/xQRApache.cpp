/*
 * Lays out a blank research protocol from a fixed table of text lines, to be completed by hand.
 * The constructor does all the work: it adds up the height the lines need, creates one detail band
 * of that height and places one label per line from top to bottom. No query or field is involved,
 * so the finished object can be printed or previewed repeatedly without being prepared again.
 */
#include "inpatient/scales/prints/xQRApache.h"

#include "printing/xCabecalhoInstituicao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A section heading ("#") or one line of the protocol.
const char* const linhas[] = {
    "#IDENTIFICAÇÃO",
    "Nome do Paciente: ______________________________________________   Registro: ______________",
    "Leito: ________   Idade: ______   Sexo: (1) Masculino    (2) Feminino",
    "Responsável: ______________________________________   Telefone: __________________",
    "Número ( só preenchido posteriormente): ____________",
    "#ADMISSÃO",
    "Data Admissão: ____/____/____   Hora: ____:____",
    "Motivo Internação (Tabela I): ____________________   Secundário à (CID 10): ________",
    "Origem do Paciente: (1) Emergência     (2) Enfermaria - HP    (3) Centro Cirúrgico     (4) UPC  "
    "   (5) UTI - Outro Hospital   (6) Outros: ____________",
    "Entrada na UTI em Sedação: (0) Não    (1) Sim",
    "Comorbidades: HAS (0) Não (1) Sim   Diabetes (0) Não (1) Sim   DPOC (0) Não (1) Sim   AIDS (0) Não (1) Sim",
    "Neoplasias (0) Não (1) Sim   Insuficiência Cardíaca (0) Não (1) Sim   Quimioterapia (0) Não (1) Sim   "
    "IRC (0) Não (1) Sim",
    "Insuficiência Respiratória (0) Não (1) Sim   Gravidez (0) Não (1) Sim   Cirrose Hepática (0) Não (1) Sim",
    "Alcoolismo (0) Não (1) Sim   AVC (0) Não (1) Sim   Insuficiência Coronariana (0) Não (1) Sim",
    "Tratamento com Esteiróides (0) Não (1) Sim   Terapia Imunossupressora (0) Não (1) Sim   "
    "Radioterapia (0) Não (1) Sim   HIV + , sem Aids (0) Não (1) Sim",
    "#APACHE ll ( primeiras 24horas)",
    "Doenças Crônicas avançadas: (0) Sem doenças crônicas   (1) ICC - NYHA IV   (2) Pneumonia Crônica Avançada",
    "(3) IRC em Diálise   (4) Hepatopatia Crônica Avançada   (5) Imunocomprometidos",
    "Cirurgia: (1) Sem Cirurgia   (2) Urgência / Emergência   (3) Eletiva    Área da Cirurgia (Tabela II): __________",
    "Temperatura: ______   PM [PS+2PD/3]: ______   FC: ______   FR: ______   Glasgow: ______",
    "pH arterial: ______   PaCO2: ______   PaO2: ______   FiO2: ______",
    "Sódio: ______   Potássio: ______   Creatinina: ______   Hematócrito: ______   Leucócitos: ______",
    "Soma do APACHE II: ________   Mortalidade Estimada: ________",
    "#PERMANÊNCIA NA UTI",
    "Infecção nosocomial (0) Não (1) Sim   Sítio (Tabela III): ____________",
    "Ventilação Mecânica (0) Não (1) Sim   Data de Início VM: ____/____/____   Data final VM: ____/____/____",
    "Vm (nova entrada) (0) Não (1) Sim   Data de Início VM: ____/____/____   Data final VM: ____/____/____",
    "Reintubação dentro de 48hs (0) Não (1) Sim   Extubação acidental (0) Não (1) Sim   "
    "Traqueostomia (0) Não (1) Sim",
    "Diálise (0) Não (1) Sim   Insuficiência Renal Aguda (0) Não (1) Sim   Nutrição Parenteral (0) Não (1) Sim",
    "Sepse (0) Não (1) Sim   Droga Vasotiva (0) Não (1) Sim   Qual? __________   Dose Total: ________",
    "Antibióticos (0) Não (1) Sim   Duração do uso de antibiótico: ______   "
    "Esquema de antibiótico utilizado: ____________________",
    "#ALTA",
    "Estado Vital na Saída: (1) Vivo   (2) Morto    Destino: (1) Alta   (2) Transferência",
    "Médico Plantonista (saída): ______________________   Soma do Tiss 28: ________",
    "Readmissões: (0) Não (1) Sim   Readimissão - dias após a alta: ______",
    "#FOLLOW - UP",
    "Alta Hospitalar: ____/____/____   Reabilitação após 180 dias: (1) Vivo   (2) Morto",
    "Escala de Barthel: ______",
};

}  // namespace WS_UNIDADE
}  // namespace

TQRApache::TQRApache()
{
    using report::px;
    title = QStringLiteral("PROTOCOLO DE PESQUISA - UTI");
    page.setPaper(report::Paper::A4);
    CabecalhoEscalas(*this, QStringLiteral("PROTOCOLO DE PESQUISA - UTI"));
    const qreal largura = page.contentWidth();
    qreal altura = 0;
    // The band's height has to be known before the band exists, hence a first pass over the table.
    // With 6 headings at 20 and 32 lines at 15, the sum is 120 + 480 = 600 layout units. These two
    // steps must match the ones added to y below, or the last labels would run past the band or
    // leave a gap.
    for (const char* l : WS_UNIDADE::linhas)
        altura += l[0] == '#' ? px(20) : px(15);
    report::Band* d = addBand(report::BandType::Detail, altura);
    qreal y = 0;
    for (const char* l : WS_UNIDADE::linhas) {
        // The first character alone decides between heading and line, so a protocol line must not
        // begin with "#".
        const bool secao = l[0] == '#';
        // A heading sits 4 units lower within its 20, which sets it apart from the section above:
        // starting at 0 it covers 4 to 18, and the next line starts at 20. An ordinary label is 14
        // high in a step of 15. The marker is skipped with l + 1 so that it does not print.
        auto* rotulo = d->addLabel(QRectF(0, y + (secao ? px(4) : 0), largura, px(14)),
                                   QString::fromUtf8(secao ? l + 1 : l));
        // Lines use size 7 because a whole row of options has to fit the page's width in a single
        // label; a longer row should be split into two table entries.
        rotulo->font = report::font(QStringLiteral("Arial"), secao ? 9 : 7, secao ? report::Bold : report::Regular);
        y += secao ? px(20) : px(15);
    }
}
