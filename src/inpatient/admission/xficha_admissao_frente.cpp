/*
 * Lays out three hospital sheets that share a page header, a patient line and a footer. The base
 * constructor draws that frame, and each derived constructor then stacks its own headings down the
 * body, carrying a y position from block to block. Patient values are not set at construction:
 * Prepara puts them in by control name just before rendering, from the records held by Dados. The
 * print functions pass an attendance code and a form to ImprimeFichaDoAtendimento.
 */
#include "inpatient/admission/xficha_admissao_frente.h"

#include <memory>

#include "data/xDados.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// Runs before the body of a derived constructor, so corpo_ and controles_ are ready for the
// sections added there. identificador and apelido are only passed on to the footer.
TFichaChecklistInternacao::TFichaChecklistInternacao(const QString& titulo, const QString& identificador,
                                                     bool apelido)
{
    using report::px;
    title = titulo;
    page.setPaper(report::Paper::A4);
    ControlesFicha& c = controles_;
    // Control positions are in px units, so the content width is divided by px(1) to match them.
    const qreal largura = page.contentWidth() / px(1);
    report::Band* topo = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, page.contentWidth());
    report::Label* t = c.valor(topo, 0, 64, largura, "TITULO");
    t->caption = titulo;
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    c.rotulo(topo, 0, 82, 50, QStringLiteral("Paciente:"));
    // The name given to valor is the key by which the control is found again when it is filled, so
    // both places must use the same one.
    c.valor(topo, 52, 82, 260, "A_NOME");
    c.rotulo(topo, 316, 82, 50, QStringLiteral("Registro:"));
    c.valor(topo, 368, 82, 60, "CODIGOPAC");
    c.rotulo(topo, 432, 82, 66, QStringLiteral("Atendimento:"));
    c.valor(topo, 500, 82, 60, "CODIGOCPS");
    c.rotulo(topo, 564, 82, 30, QStringLiteral("Idade:"));
    // The age takes the rest of the line, so the width must stay above 596. A width of 700 would
    // leave it 104.
    c.valor(topo, 596, 82, largura - 596, "IDADE");
    c.rotulo(topo, 564, 66, 30, QStringLiteral("Data:"));
    c.valor(topo, 596, 66, 70, "A_DATAFAT");
    corpo_ = addBand(report::BandType::Title, px(900));
    rodape_ = new RodapeInternacao(*this, identificador, apelido);
}

// The two helpers are owned through raw pointers. This body runs before the Report base is
// destroyed, so they go while the report they were built on still exists.
TFichaChecklistInternacao::~TFichaChecklistInternacao()
{
    delete cabecalho_;
    delete rodape_;
}

// Fills the values again on each call, so a form can be reused for another attendance. Dados->CPS1
// must already stand on the attendance to print, because the patient is taken from its CODIGOPAC.
const report::Document& TFichaChecklistInternacao::Prepara()
{
    previewMinimizeButton = false;
    // Comes first because the name below is read from Dados->Paciente, which has to be on this
    // patient by then.
    Dados->FixaPaciente(impint::campo(Dados->CPS1, "CODIGOPAC"));
    cabecalho_->Preenche();
    rodape_->Preenche();
    // The general fill precedes the single poe calls, so the age and name set below have the last
    // word.
    impint::poeAtendimento(controles_);
    // The nursing sheets follow idadecompleta; the infection sheet prints whole years.
    if (idadeCompleta_)
        controles_.poe("IDADE", impint::idadeDaFicha());
    controles_.poe("A_NOME", impint::campo(Dados->Paciente, "A_NOME"));
    return render();
}

TFicha_admissao_frente::TFicha_admissao_frente()
    : TFichaChecklistInternacao(QStringLiteral("Admissão de Enfermagem"), QStringLiteral("ficha_admissao_frente"), false)
{
    using impint::secaoEmBranco;
    const qreal w = page.contentWidth() / report::px(1);
    ControlesFicha& c = controles_;
    c.rotulo(corpo_, 0, 0, 60, QStringLiteral("Horario:"));
    c.valor(corpo_, 62, 0, 60, "A_HORA");
    // Starts below the Horario line at y 0. secaoEmBranco returns the y for the next block, so the
    // order of these calls is the order on paper and each result feeds the next.
    qreal y = 18;
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("Identificação"),
                      {"Deambulando", "Cadeira de rodas", "Maca", "Acompanhado", "Sozinho", "Pulseira"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("HISTÓRICO SOCIAL"),
                      {"Mora só", "Mora com a família", "Religião", "Escolaridade", "Profissão", "Saneamento básico"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("HISTÓRIA DE SAÚDE"),
                      {"Internação anterior", "Cirurgia anterior", "Tabagismo", "Etilismo", "Drogas",
                       "Alergias", "Hipertensão", "Diabetes", "Cardiopatia", "Outras doenças crônicas"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("1 AVALIAÇÃO NEUROLÓGICA:"),
                      {"Abertura ocular espontânea", "À voz", "À dor", "Resposta verbal orientada", "Confusa",
                       "Palavras inapropriadas", "Resposta motora obedece", "Localiza a dor", "Sem resposta",
                       "Consciente", "Sonolento", "Torporoso", "Comatoso", "Linguagem preservada", "Afasia",
                       "Disartria"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("SENTIDOS:"),
                      {"Visão preservada", "Déficit visual", "Audição preservada", "Déficit auditivo", "Olfato",
                       "Paladar"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("CONDIÇÕES DE PELE :"),
                      {"Íntegra", "Corada", "Hipocorada", "Ictérica", "Cianótica", "Desidratada", "Edema",
                       "Lesão por pressão", "Ferida operatória"});
    secaoEmBranco(c, corpo_, y, w, QStringLiteral("CABEÇA E PESCOÇO :"),
                  {"Sem alterações", "Pupilas isocóricas", "Anisocóricas", "Mucosas úmidas", "Mucosas secas",
                   "Prótese dentária", "Linfonodos palpáveis", "Traqueostomia", "Sonda nasogástrica"});
}

TFicha_admissao_verso::TFicha_admissao_verso()
    : TFichaChecklistInternacao(QStringLiteral("Ficha Admissão Verso"), QStringLiteral("Ficha_admissao_verso"), false)
{
    using impint::secaoEmBranco;
    const qreal w = page.contentWidth() / report::px(1);
    ControlesFicha& c = controles_;
    qreal y = 0;
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("5 TÓRAX / PADRÃO RESPIRATÓRIO :"),
                      {"Eupnéico", "Dispnéico", "Taquipnéico", "Ar ambiente", "Cateter de O2", "Máscara",
                       "Ventilação mecânica", "Tosse", "Secreção"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("6 ABDOME :"),
                      {"Plano", "Globoso", "Distendido", "Flácido", "Doloroso", "Ruídos presentes"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("7 GENITÁLIA"),
                      {"Sem alterações", "Sonda vesical", "Secreção", "Lesões"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("8 MEMBROS :"),
                      {"Sem alterações", "Edema", "Acesso venoso", "Imobilização", "Amputação", "Varizes"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("9 ELIMINAÇÕES :"),
                      {"Diurese espontânea", "Oligúria", "Incontinência", "Evacuação presente", "Constipação",
                       "Diarréia", "Ostomia"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("10 NUTRIÇÃO :"),
                      {"Oral", "Enteral", "Parenteral", "Jejum", "Inapetência", "Náuseas/Vômitos"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("11 SONO REPOUSO :"),
                      {"Preservado", "Insônia", "Uso de medicação para dormir"});
    // A bare label does not move y, so the step to the first risk block is added by hand.
    c.rotulo(corpo_, 0, y, w, QStringLiteral("RISCOS"));
    y += 15;
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("PARA INFECÇÃO :"), {"Baixo", "Médio", "Alto"});
    y = secaoEmBranco(c, corpo_, y, w, QStringLiteral("PARA ÚLCERA DE PRESSÃO"), {"Baixo", "Médio", "Alto"});
    c.rotulo(corpo_, 0, y, w, QStringLiteral("PERCEPÇÕES DO ENFERMEIRO"));
    // Leaves blank space for handwriting between the heading and the signature line.
    y += 110;
    c.rotulo(corpo_, 0, y, 200, QStringLiteral("Data ____/____/____"));
    c.rotulo(corpo_, 260, y, 400, QStringLiteral("Assinatura Enfermeiro  ______________________"));
}

TFichaInfeccao::TFichaInfeccao()
    : TFichaChecklistInternacao(QStringLiteral("Ficha de Infecção Hospitalar - Modelo 02"),
                                QStringLiteral("FichaInternacaoInfeccao"), true)
{
    // Takes effect although the base constructor has already run, because Prepara reads the flag
    // only when it fills the sheet.
    idadeCompleta_ = false;
    const qreal w = page.contentWidth() / report::px(1);
    ControlesFicha& c = controles_;
    qreal y = 0;
    // Literals with no comma between them join into one heading, so the list has eight entries; a
    // comma lost or added would merge or split sections.
    for (const char* secao : {"I - DIAGNÓSTICO À INTERNAÇÃO:", "II - INFECÇÃO À INTERNAÇÃO:   ( ) Sim   ( ) Não   "
                                                               "Topografia: ______________________",
                              "III - ANTIBIÓTICOS EM USO:", "IV - CIRURGIA:  ________________  Data ___/___/____   "
                                                            "( ) Limpa ( ) Potencialmente contaminada "
                                                            "( ) Contaminada ( ) Infectada",
                              "V - INFECÇÃO APÓS 72 HORAS:  ( ) Sim ( ) Não   Topografia: ______________",
                              "VI - GERME ISOLADO E SENSIBILIDADE:", "VII - FATORES PREDISPONENTES:",
                              "VIII - CONDIÇÕES DE ALTA  ( ) Curado ( ) Melhorado ( ) Transferido ( ) Óbito"}) {
        c.rotulo(corpo_, 0, y, w, QString::fromUtf8(secao));
        // Each heading gets 70 units, most of it writing space. The eight start at 0, 70 and so on
        // to 490, y ends at 560, and the signatures land at 580.
        y += 70;
    }
    y += 20;
    c.rotulo(corpo_, 0, y, 300, QStringLiteral("Assinatura e carimbo do médico"));
    c.rotulo(corpo_, 360, y, 300, QStringLiteral("Assinatura Enfermeiro(a) CCIH"));
}

// The closing false stands where ImprimeFichaInfeccao passes direto, so this sheet is previewed
// and not sent straight to the printer.
void ImprimeAdmissaoFrente(int codigocps)
{
    ImprimeFichaDoAtendimento(codigocps, FormaUnica<TFicha_admissao_frente>(), true, false);
}

void ImprimeAdmissaoVerso(int codigocps)
{
    ImprimeFichaDoAtendimento(codigocps, FormaUnica<TFicha_admissao_verso>(), true, false);
}

// The third argument is false here, so the header is not switched to the plan's company as it is
// for the admission sheets.
void ImprimeFichaInfeccao(int codigocps, bool direto)
{
    ImprimeFichaDoAtendimento(codigocps, FormaUnica<TFichaInfeccao>(), false, direto);
}
