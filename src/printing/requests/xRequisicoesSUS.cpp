/*
 * Builds the cervical cytopathology, histopathology and mammography requisitions, their back pages
 * and the mammography result. Most of their text is a list of lines that a shared routine sets one
 * under another, which also gives the height of the band. TRequisicaoSUS draws the patient's boxes
 * and questions for the fronts and the result, TVersoRequisicaoSUS draws backs that hold no
 * patient data, and the small classes pass them titles and lines. TRequiscaoexameCitopatologico is
 * laid out on its own, with schooling boxes. Filling works by name: each constructor registers
 * fields, and PreencheImpresso writes to the same names for each print.
 */
#include "printing/requests/xRequisicoesSUS.h"

#include "core/xRotinasDatas.h"
#include "printing/sheets/xGradeFicha.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Converts each literal from UTF-8, which the accents in these lists need.
QStringList lista(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r;
}

qreal secoes(TImpressoAtendimento&, report::Band* b, qreal y, qreal w, const QStringList& linhas)
{
    for (const QString& l : linhas) {
        // A line in capitals is a section's heading.
        const bool titulo = l == l.toUpper() && !l.startsWith(QLatin1String("("));
        auto* t = TextoFicha(b, 0, y, w, l, titulo ? 8 : 7, titulo ? report::Bold : 0);
        t->wordWrap = true;
        y += titulo ? 16 : 14;
    }
    return y;
}

// Whole years from birth to `referencia`. A null birth date gives 0, and the callers print that 0
// as the age.
int anosAte(const QVariant& nasc, const QDate& referencia)
{
    return nasc.isNull() ? 0 : IdadeAnos(referencia, nasc.toDate());
}

// Only the exact letters "M" and "F" are known; the value isn't trimmed here, and anything else
// gives an empty text.
QString sexoPorExtenso(const QString& sexo)
{
    return sexo == QLatin1String("M") ? QStringLiteral("Masculino") : sexo == QLatin1String("F") ? QStringLiteral("Feminino") : QString();
}

// The last line of every collection form.
const char* const kDataColeta = "Data da coleta: ___/___/______     Responsável: ______________________________";

// The cervical cytopathology questions both of its requisitions ask, under `titulo`.
QStringList anamneseCitopatologico(const char* titulo)
{
    // The title goes first and must be in capitals to be set as a heading. The list ends with the
    // collection line, so a form using these questions must not add it again. The block is 2
    // headings and 12 lines, 200 high.
    return QStringList{QString::fromUtf8(titulo)} +
           lista({"1. Fez o exame preventivo (Papanicolaou) alguma vez?  (   ) Sim  Quando? ______  (   ) Não  (   ) Não sabe",
                  "2. Usa DIU?  (   ) Sim  (   ) Não  (   ) Não sabe", "3. Está grávida?  (   ) Sim  (   ) Não  (   ) Não sabe",
                  "4. Usa pílula anticoncepcional?  (   ) Sim  (   ) Não  (   ) Não sabe",
                  "5. Usa hormônio/remédio para tratar a menopausa?  (   ) Sim  (   ) Não  (   ) Não sabe",
                  "6. Já fez tratamento por radioterapia?  (   ) Sim  (   ) Não  (   ) Não sabe",
                  "7. Data da última menstruação/regra: ___/___/______  (   ) Não sabe/Não lembra",
                  "8. Tem ou teve algum sangramento após relações sexuais?  (   ) Sim  (   ) Não/Não sabe",
                  "9. Tem ou teve algum sangramento após a menopausa?  (   ) Sim  (   ) Não/Não sabe/Não está na menopausa",
                  "EXAME CLÍNICO",
                  "10. Inspeção do colo:  (   ) Normal  (   ) Ausente  (   ) Alterado  (   ) Colo não visualizado",
                  "11. Sinais sugestivos de doenças sexualmente transmissíveis?  (   ) Sim  (   ) Não", kDataColeta});
}

// The laboratory's heading on the back of the cytopathology and histopathology requisitions.
QStringList comIdentificacaoLaboratorio(const QStringList& secoes)
{
    // Puts the two laboratory lines before the form's own sections; they add one heading and one
    // line, 30 in height.
    return lista({"IDENTIFICAÇÃO DO LABORATÓRIO", "CNPJ: ____________________  Nome: ______________________________"}) +
           secoes;
}

}  // namespace WS_UNIDADE
}  // namespace

// Joins the whole address on one line, as in "Rua A, 10, Centro Apto 2 - Salvador/BA". The
// separators are fixed, so empty columns leave their commas, dash and slash.
QString EnderecoRequisicaoSUS(const DadosFicha& d)
{
    return d.pac("ENDERECO") + QStringLiteral(", ") + d.pac("NUMERO") + QStringLiteral(", ") + d.pac("BAIRRO") +
           QStringLiteral(" ") + d.pac("COMPLEMENTO") + QStringLiteral(" - ") + d.pac("CIDADE") + QStringLiteral("/") +
           d.pac("UF");
}

// `resultado` chooses between two layouts. A request gets a page header with the health unit and a
// body with the full personal data; a result gets no header and a body with the radiology service
// and three patient fields. Both then receive the questions in a child band. `resultado_` is kept
// because PreencheImpresso must write only to the fields that the chosen layout created.
TRequisicaoSUS::TRequisicaoSUS(const QString& titulo, const QString& cabecalhoForm, const QString& identificador,
                               const QStringList& perguntas, bool resultado)
    : TImpressoAtendimento(titulo, identificador, false), resultado_(resultado)
{
    namespace x = WS_UNIDADE;
    using report::px;
    const qreal w = largura();
    if (!resultado) {
        report::Band* topo = addBand(report::BandType::PageHeader, px(96));
        topo->name = QStringLiteral("Titulo");
        // A label without text serves as the frame around the heading's first row.
        auto* moldura = TextoFicha(topo, 0, 0, w, QString(), 10, report::Bold);
        moldura->frame.setAll(true);
        // Created in the request layout alone. PreencheImpresso uses this pointer only after its
        // early return for results.
        ministerio = TextoFicha(topo, 4, 1, 160, QStringLiteral("MINISTÉRIO DA SAÚDE"), 10, report::Bold);
        TextoFicha(topo, 170, 1, w - 174, cabecalhoForm, 10, report::Bold)->alignment = Qt::AlignHCenter;
        // Each entry gives x, y, the width of the caption, the width of the value, the caption and
        // the name used to fill it. On the second row "Cod. Municipio:" takes 80 + 70 and ends at
        // 150, before the next field at 160. A name changed here must be changed in
        // PreencheImpresso too.
        campos.campos(topo,
                      {{0, 22, 90, 330, "Unidade de saúde:", "RAZAOSOCIAL"},
                       {0, 38, 80, 70, "Cod. Municipio:", "CODIGOUNIDADE"},
                       {160, 38, 55, 150, "Municipio:", "CIDADEUNIDADE"},
                       {380, 38, 20, 30, "UF:", "UFUNIDADE"},
                       {0, 54, 175, 100, "Código da Unidade de Saúde(CNES):", "CNES"},
                       {300, 54, 60, 90, "Prontuário:", "CODIGOCPS"}});
        TextoFicha(topo, 0, 74, w, titulo, 11, report::Bold)->alignment = Qt::AlignHCenter;
    }
    // The starting height has to hold the fixed rows of the chosen layout: the request's last row
    // is at 142 of 160.
    report::Band* corpo = addBand(report::BandType::Title, px(resultado ? 250 : 160));
    corpo->name = QStringLiteral("Corpo");
    qreal y = 0;
    if (resultado) {
        TextoFicha(corpo, 0, 0, w, QStringLiteral("MINISTÉRIO DA SAÚDE"), 10, report::Bold);
        TextoFicha(corpo, 0, 16, w, cabecalhoForm, 11, report::Bold)->alignment = Qt::AlignHCenter;
        TextoFicha(corpo, 0, 36, w, QStringLiteral("IDENTIFICAÇÃO DA UNIDADE RADIOLÓGICA"), 8, report::Bold);
        campos.campos(corpo, {{0, 52, 160, 150, "CNPJ do Serviço de Radiologia", "CNPJ"}});
        // Blank lines for the radiology service to complete by hand; no data is written to them.
        textos(corpo, 0, 68, w,
               x::lista({"Nome do serviço de Radiologia: ______________________________________________",
                         "Numero do Exame: ____________ (Idem ao número do formulário de requisição)",
                         "Recebido em: ___/___/______          (   ) Paciente não SUS (não gera BPA)"}),
               8);
        // The result has just these patient fields, which are the ones PreencheImpresso fills
        // before it returns.
        campos.campos(corpo,
                      {{0, 116, 40, 60, "Código:", "CODIGOPAC"}, {110, 116, 35, 300, "Nome:", "A_NOME"},
                       {460, 116, 30, 80, "Sexo:", "SEXO"}});
        y = 136;
    } else {
        TextoFicha(corpo, 0, 0, w, QStringLiteral("INFORMAÇÕES PESSOAIS"), 8, report::Bold);
        // The caption "Nome:" stands before the patient's code, and the name follows on the same
        // row with no caption of its own: 35 + 50 ends at 85 and the name starts at 90.
        campos.campos(corpo,
                      {{0, 14, 60, 150, "Cartão SUS:", "MATRICULA"},   {260, 14, 30, 80, "Sexo:", "SEXO"},
                       {0, 28, 35, 50, "Nome:", "CODIGOPAC"},          {90, 28, 0, 380, "", "A_NOME"},
                       {0, 42, 70, 330, "Nome da Mãe:", "MAE"},        {0, 56, 85, 100, "Doc. Identidade:", "IDENTIDADE"},
                       {200, 56, 75, 60, "Orgão Emissor:", "RGORGAO"}, {340, 56, 20, 30, "UF:", "RGUF"},
                       {400, 56, 35, 100, "C.P.F.:", "A_CPF"},         {0, 70, 60, 70, "Data Nasc.:", "NASC"},
                       {140, 70, 35, 40, "Idade:", "IDADE"},           {200, 70, 25, 150, "Cor:", "COR"}});
        TextoFicha(corpo, 0, 86, w, QStringLiteral("Dados Residêncial"), 8, report::Bold);
        // The same pattern is used twice more: the city's name follows its code without a caption,
        // and CELULAR follows the telephone.
        campos.campos(corpo,
                      {{0, 100, 50, 420, "Endereço:", "ENDERECO"},     {0, 114, 45, 50, "Número:", "NUMERO"},
                       {110, 114, 70, 150, "Complemento:", "COMPLEMENTO"}, {340, 114, 40, 150, "Bairro:", "BAIRRO"},
                       {0, 128, 20, 30, "UF:", "UF"},                  {60, 128, 80, 60, "Cod. Municipio:", "CODIGO"},
                       {210, 128, 0, 150, "", "CIDADE"},               {370, 128, 30, 70, "CEP:", "CEP"},
                       {0, 142, 50, 100, "Telefone:", "TELEFONE"},     {160, 142, 0, 100, "", "CELULAR"}});
        y = 160;
    }
    // The questions go in a child of the body, so their height is independent of the fields above.
    report::Band* perguntasBanda = corpo->addChild(px(20));
    perguntasBanda->name = QStringLiteral("Perguntas");
    // The provisional 20 is replaced by the height the lines really take plus 8. The mammography
    // request has one heading and six lines: 16 + 84 + 8 = 108.
    perguntasBanda->height = px(x::secoes(*this, perguntasBanda, 0, w, perguntas) + 8);
    (void)y;
}

// Fills the fields of the layout the constructor chose. The code, name and sex come first because
// both layouts have them; all the rest belongs to one or the other.
void TRequisicaoSUS::PreencheImpresso(const DadosFicha& d)
{
    campos.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    campos.poe(QStringLiteral("A_NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("SEXO"), WS_UNIDADE::sexoPorExtenso(d.pac("SEXO")));
    // A result stops here: the names below don't exist in its layout, and neither does
    // `ministerio`.
    if (resultado_) {
        campos.poe(QStringLiteral("CNPJ"), d.emp("CNPJ"));
        return;
    }
    // The health unit is the company record. Its city and state have names of their own,
    // CIDADEUNIDADE and UFUNIDADE, since CIDADE and UF belong to the patient.
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    campos.poe(QStringLiteral("CODIGOUNIDADE"), d.emp("CODIGO"));
    campos.poe(QStringLiteral("CIDADEUNIDADE"), d.emp("CIDADE"));
    campos.poe(QStringLiteral("UFUNIDADE"), d.emp("UF"));
    campos.poe(QStringLiteral("CNES"), d.emp("CNES"));
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
    // These field names are the same as the patient's columns, so one loop copies them. A field
    // whose name differs from its column, or whose text is composed, needs its own line.
    for (const char* c : {"MATRICULA", "MAE", "IDENTIDADE", "RGORGAO", "RGUF", "A_CPF", "NASC", "NUMERO", "COMPLEMENTO",
                          "BAIRRO", "UF", "CODIGO", "CIDADE", "CEP", "TELEFONE", "CELULAR"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    const QDate data = d.dataCps("A_DATAFAT");
    // The age is counted at the attendance's date, or today when that date is missing or invalid.
    campos.poe(QStringLiteral("IDADE"),
               QString::number(WS_UNIDADE::anosAte(d.paciente.value(QStringLiteral("NASC")), data.isValid() ? data : QDate::currentDate())));
    // The field receives the joined address, although number, district, city and state also have
    // boxes of their own.
    campos.poe(QStringLiteral("ENDERECO"), EnderecoRequisicaoSUS(d));
    // A code outside the table prints no colour (never the previous patient's).
    campos.poe(QStringLiteral("COR"), CorRacaImpresso(d.pac("COR").trimmed()));
    // A discharge date that isn't blank marks the patient as having left; the switches below
    // depend on it.
    const bool saiu = !d.cps("DATASAIDA").trimmed().isEmpty();
    // The ministry's name is hidden on the request of a discharged patient, except when `branco`
    // is set. It is assigned on each print, so the state of the last patient doesn't remain.
    ministerio->enabled = branco || !saiu;
    // The unit's CNES and city are shown only after discharge. Their values were written above in
    // either case and just the label is switched. Both names must stay in the constructor's table,
    // as the lookup is used without a test.
    campos.valores.value(QStringLiteral("CNES"))->enabled = saiu;
    campos.valores.value(QStringLiteral("CIDADEUNIDADE"))->enabled = saiu;
    // With this option the joined address and the number are not printed, while district, city,
    // postal code and telephones still are.
    if (SimFicha("fatendEndTel")) {
        campos.valores.value(QStringLiteral("ENDERECO"))->enabled = false;
        campos.valores.value(QStringLiteral("NUMERO"))->enabled = false;
    }
}

// A back page is plain text, the same for every patient: no named fields are created here, and the
// whole content comes from `secoesVerso`.
TVersoRequisicaoSUS::TVersoRequisicaoSUS(const QString& titulo, const QString& identificador, const QStringList& secoesVerso)
    : TImpressoAtendimento(titulo, identificador, false)
{
    report::Band* corpo = banda(40, "Corpo");
    // The 40 given to banda() is provisional; the height becomes that of the lines plus 8.
    corpo->height = report::px(WS_UNIDADE::secoes(*this, corpo, 0, largura(), secoesVerso) + 8);
}

// The front of the cytopathology request: the base class draws the personal data and this class
// adds only the shared questions. TRequiscaoexameCitopatologico prints the same questions, so a
// change to their text reaches both forms.
TFicha_ExameCitopatologico::TFicha_ExameCitopatologico()
    : TRequisicaoSUS(QStringLiteral("Requisição de Exame Citopatológico"), QStringLiteral("REQUISIÇÃO DE EXAME CITOPATOLÓGICO"),
                     QStringLiteral("Ficha_ExameCitopatologico"),
                     WS_UNIDADE::anamneseCitopatologico("DADOS DA ANAMNESE "))
{
}

// The laboratory's answer sheet for the request above. With the two identification lines it has 9
// headings and 13 lines, so its band is 144 + 182 + 8 = 334 high. The answer options contain small
// letters and begin with "(", so they stay in normal type between the headings.
TFicha_ExameCitopatologicoVerso::TFicha_ExameCitopatologicoVerso()
    : TVersoRequisicaoSUS(QStringLiteral("Requisição de Exame Citopatológico"), QStringLiteral("Ficha_ExameCitopatologicoVerso"),
                          WS_UNIDADE::comIdentificacaoLaboratorio(WS_UNIDADE::lista({"Número do exame: ____________  Recebido em: ___/___/______",
                                             "AVALIAÇÃO PRÉ-ANALÍTICA", "Amostra rejeitada por: (   ) Ausência ou erro na identificação  (   ) Lâmina danificada  (   ) Outras causas",
                                             "ADEQUABILIDADE DO MATERIAL", "(   ) Satisfatória  (   ) Insatisfatória",
                                             "Epitélios representados na amostra: (   ) Escamoso  (   ) Glandular  (   ) Metaplásico",
                                             "RESULTADO DO EXAME CITOPATOLÓGICO - COLO DO ÚTERO", "DIAGNÓSTICO DESCRITIVO",
                                             "(   ) Dentro dos limites da normalidade no material examinado", "MICROBIOLOGIA",
                                             "(   ) Lactobacillus sp  (   ) Cocos  (   ) Outros bacilos  (   ) Candida sp",
                                             "CÉLULAS ATÍPICAS DE SIGNIFICADO INDETERMINADO", "(   ) Escamosas  (   ) Glandulares  (   ) De origem indefinida",
                                             "ATIPIAS EM CÉLULAS ESCAMOSAS", "(   ) Lesão intra-epitelial de baixo grau  (   ) De alto grau  (   ) Carcinoma epidermóide invasor",
                                             "ATIPIAS EM CÉLULAS GLANDULARES", "(   ) Adenocarcinoma in situ  (   ) Adenocarcinoma invasor",
                                             "Outras neoplasias malignas: ____________   (   ) Presença de células endometriais",
                                             "Observações gerais: ______________________________________________",
                                             "Responsável: ____________________  Data da liberação: ___/___/______  CNPJ (CPF): ____________"})))
{
}

// Two headings and seven lines give a question band of 32 + 98 + 8 = 138. The asterisk in the
// first heading refers to the note "* Este formulário" further down, so the two must be kept
// together. The collection line is added by hand here, as these questions don't come from the
// shared list.
TFicha_ExameHistopatologico::TFicha_ExameHistopatologico()
    : TRequisicaoSUS(QStringLiteral("Requisição de Exame Histopatológico"), QStringLiteral("REQUISIÇÃO DE EXAME HISTOPATOLÓGICO"),
                     QStringLiteral("Ficha_ExameHistopatologico"),
                     WS_UNIDADE::lista({"RESULTADO DO EXAME CITOPATOLÓGICO / ENCAMINHAMENTO*",
                                        "(   ) ASC-US  (   ) ASC-H  (   ) LSIL  (   ) HSIL  (   ) AGC  (   ) Carcinoma  (   ) Outros",
                                        "INFORMAÇÕES DA COLPOSCOPIA E PROCEDIMENTO DIAGNÓSTICOS DO COLO DO ÚTERO",
                                        "1. Achados colposcópicos: ____________________________________________",
                                        "2. Zona de transformação: (   ) Tipo 1  (   ) Tipo 2  (   ) Tipo 3   Adequação: (   ) Sim  (   ) Não",
                                        "3. Procedimento: (   ) Biópsia  (   ) Exérese da zona de transformação  (   ) Conização",
                                        "* Este formulário não se destina a outros sítios anatômicos.",
                                        "Informações para o patologista: _______________________________________",
                                        WS_UNIDADE::kDataColeta}))
{
}

// The laboratory's two lines come first, then the macroscopic and microscopic sections: 4 headings
// and 10 lines in all, a band of 64 + 140 + 8 = 212.
TFicha_ExameHistopatologicoVerso::TFicha_ExameHistopatologicoVerso()
    : TVersoRequisicaoSUS(QStringLiteral("Requisição de Exame Histopatológico"), QStringLiteral("Ficha_ExameHistopatologicoVerso"),
                          WS_UNIDADE::comIdentificacaoLaboratorio(WS_UNIDADE::lista({"RESULTADO DO EXAME HISTOPATOLÓGICO - COLO DO ÚTERO",
                                             "Tipo de procedimento cirúrgico: ______________________________", "MACROSCOPIA",
                                             "Material recebido: ____________  Fragmentos: ____  Tamanho do tumor: ______  Distância da margem: ______",
                                             "Adequabilidade: (   ) Satisfatória  (   ) Insatisfatória", "MICROSCOPIA",
                                             "Lesões benignas: ____________   Lesões neoplásicas e pré-neoplásicas: ____________",
                                             "Grau de diferenciação: ______  Extensão do tumor: ______  Profundidade de infiltração: ______",
                                             "Invasão vascular / perineural / paramétrio / corpo uterino / vagina: ____________",
                                             "Linfonodos regionais: ______   Margens cirúrgicas: ______",
                                             "Diagnóstico descritivo: ______________________________________________",
                                             "Blocos: ____  Fragmentos: ____   Data do resultado: ___/___/______   CRM: ______  CPF: ______  Responsável: ____________"})))
{
}

// Question 5 is only opened here; its parts 5a to 5d and question 6 are on
// TFicha_ReqMamografia_Verso, so the numbers of the two lists must be changed together. The
// indented line in parentheses explains question 2. It begins with spaces, so it is the small
// letters, not the parenthesis, that keep it from becoming a heading.
TFicha_ReqMamografia::TFicha_ReqMamografia()
    : TRequisicaoSUS(QStringLiteral("Requisição de Mamografia"), QStringLiteral("REQUISIÇÂO DE MAMOGRAFIA"),
                     QStringLiteral("Ficha_ReqMamografia"),
                     WS_UNIDADE::lista({"DADOS DA ANAMNESE (UNIDADE SOLICITANTE)",
                                        "1. Tem nódulo ou caroço na mama?  (   ) Sim, mama direita  (   ) Sim, mama esquerda  (   ) Não",
                                        "2. Apresenta risco elevado para câncer de mama?  (   ) Sim  (   ) Não/Não sabe",
                                        "   (risco elevado: história familiar de câncer de mama em parente de primeiro grau antes dos 50 anos)",
                                        "3. Antes desta consulta, teve as mamas examinadas por um profissional?  (   ) Sim  (   ) Nunca  (   ) Não sabe",
                                        "4. Fez mamografia alguma vez?  (   ) Sim  Quando? ______  (   ) Não  (   ) Não sabe",
                                        "5. Mamografia diagnóstica:  (   ) Mama esquerda  (   ) Mama direita  (   ) Ambas"}))
{
}

// Continues the front's numbering from 5a and adds the filling instructions. The abbreviations in
// the nodule line are explained in the last line, the legend, so a change to one needs the other.
// There is no laboratory block, since this side is also completed by the requesting unit's
// examiner.
TFicha_ReqMamografia_Verso::TFicha_ReqMamografia_Verso()
    : TVersoRequisicaoSUS(QStringLiteral("Requisição de Mamografia"), QStringLiteral("Ficha_ReqMamografia_Verso"),
                          WS_UNIDADE::lista({"INDICAÇÃO CLÍNICA",
                                             "5a. Achados clínicos: Descarga papilar (   ) D (   ) E   Lesão papilar (   ) D (   ) E",
                                             "      Nódulo: QSL QIL QSM QIM UQlat UQsup UQmed UQinf RRA PA   Espessamento: idem   Linfonodo palpável (   ) Axilar (   ) Supraclavicular",
                                             "5b. Controle radiológico de categoria 3:  (   ) Mama direita  (   ) Mama esquerda",
                                             "5c. Lesão com diagnóstico de câncer:  (   ) Mama direita  (   ) Mama esquerda",
                                             "5d. Avaliação de resposta à quimioterapia neoadjuvante:  (   ) Mama direita  (   ) Mama esquerda",
                                             "6. Mamografia de rastreamento:  (   ) População alvo  (   ) Risco elevado  (   ) Paciente já tratada de câncer de mama",
                                             "Data da solicitação: ___/___/______   Examinador: ____________________   Número do exame: ________",
                                             "ORIENTAÇÕES PARA PREENCHIMENTO",
                                             "Item 5: mamografia diagnóstica, para mulheres com sinais ou sintomas; itens 5a a 5d: sua indicação.",
                                             "Item 6: mamografia de rastreamento, para mulheres sem sinais nem sintomas.",
                                             "Legenda: QSL quadrante superior lateral; QIL inferior lateral; QSM superior medial; QIM inferior medial; UQ união dos quadrantes; RRA região retroareolar; PA prolongamento axilar."}))
{
}

// The one form here that passes true for `resultado`, which gives it the radiology service's body
// in place of the health unit's header and the personal data. Its own lines are 2 headings and 6
// lines, a band of 32 + 84 + 8 = 124.
TFicha_ResultadoMamo::TFicha_ResultadoMamo()
    : TRequisicaoSUS(QStringLiteral("Resultado da Mamografia"), QStringLiteral("RESULTADO DA MAMOGRAFIA"),
                     QStringLiteral("Ficha_ResultadoMamo"),
                     WS_UNIDADE::lista({"DADOS DA ANAMNESE (UNIDADE SOLICITANTE)",
                                        "1. História menstrual: ______   2. Uso de hormônio: (   ) Sim (   ) Não   3. Está grávida: (   ) Sim (   ) Não",
                                        "4. Radioterapia na mama: (   ) Sim  Ano: ______   5. Cirurgia de mama: tipo ______ lado ______ ano ______",
                                        "ACHADO RADIOLÓGICO", "Mama direita: nº de filmes ____  Pele: ______  Composição: ______",
                                        "Nódulos (até três): ____________   Microcalcificações (até três grupos): ____________",
                                        "Assimetria focal (   )  Assimetria difusa (   )  Distorção focal (   )  Área densa (   )",
                                        "Linfonodos axilares: ______  Dilatação ductal: ______  Outros achados: ______________"}),
                     true)
{
}

// Doesn't use TRequisicaoSUS: everything is drawn in one band of 760, with more fields to a row
// and no sex, colour or discharge rules. The labels for schooling are kept as members because
// PreencheImpresso rewrites them whole for each print.
TRequiscaoexameCitopatologico::TRequiscaoexameCitopatologico()
    : TImpressoAtendimento(QStringLiteral("Requisição de Exame Citopatológico"), QStringLiteral("RequiscaoexameCitopatologico"), false)
{
    namespace x = WS_UNIDADE;
    const qreal w = largura();
    report::Band* corpo = banda(760, "DetailBand1");
    TextoFicha(corpo, 0, 0, w, QStringLiteral("Viva Mulher - Programa Nacional de Controle do Câncer do Colo do Útero e de Mama"), 9,
               report::Bold)
        ->alignment = Qt::AlignHCenter;
    TextoFicha(corpo, 0, 16, w, QStringLiteral("REQUISIÇÃO DE EXAME CITOPATOLOGICO - COLO DO ÚTERO"), 11, report::Bold)->alignment =
        Qt::AlignHCenter;
    // Entries follow the same order as in TRequisicaoSUS. The unit's name and city have empty
    // captions with width 0, so their values start at the given x.
    campos.campos(corpo,
                  {{0, 36, 0, 330, "", "RAZAOSOCIAL"}, {340, 36, 0, 120, "", "CIDADEUNIDADE"}, {470, 36, 20, 30, "UF:", "UFUNIDADE"},
                   {0, 50, 40, 100, "CNES:", "CNES"},  {160, 50, 40, 60, "Código:", "CODIGOPAC"}, {270, 50, 30, 100, "CPF:", "A_CPF"},
                   {390, 50, 75, 50, "Orgão Emissor:", "RGORGAO"}, {520, 50, 20, 30, "UF:", "RGUF"},
                   {0, 64, 35, 330, "Nome:", "A_NOME"}, {0, 78, 70, 330, "Nome da Mãe:", "MAE"},
                   {0, 92, 60, 100, "Identidade:", "IDENTIDADE"}, {170, 92, 60, 70, "Data Nasc.:", "NASC"},
                   {310, 92, 35, 40, "Idade:", "IDADE"}, {370, 92, 30, 150, "CNS:", "MATRICULA"},
                   {0, 106, 50, 300, "Endereço:", "ENDERECO"}, {360, 106, 20, 50, "Nº:", "NUMERO"},
                   {430, 106, 40, 120, "Compl.:", "COMPLEMENTO"}, {0, 120, 40, 150, "Bairro:", "BAIRRO"},
                   {200, 120, 40, 150, "Cidade:", "CIDADE"}, {370, 120, 30, 70, "CEP:", "CEP"},
                   {460, 120, 30, 90, "Tel.:", "TELEFONE"}});
    TextoFicha(corpo, 0, 138, 70, QStringLiteral("Escolaridade:"), 8, report::Bold);
    // The schooling labels are made empty and get their texts, box included, at filling time. They
    // sit side by side: 70 + 90 = 160, 160 + 110 = 270, 270 + 110 = 380; "Outros" takes the row
    // below.
    Analfabeto = TextoFicha(corpo, 70, 138, 90, QString());
    Grau1 = TextoFicha(corpo, 160, 138, 110, QString());
    Grau2 = TextoFicha(corpo, 270, 138, 110, QString());
    Grau3 = TextoFicha(corpo, 380, 138, 110, QString());
    Outros = TextoFicha(corpo, 0, 152, w, QString());
    Outros->name = QStringLiteral("Outros");
    // The questions begin below the "Outros" row at 152. Being 200 high, they end at 372, well
    // inside the band's 760, so the height isn't recalculated here.
    x::secoes(*this, corpo, 172, w,
              x::anamneseCitopatologico("DADOS DA ANAMNESE"));
}

// Writes the unit's and the patient's fields, then the schooling boxes. The schooling must stay
// last: a matching box returns from the method, and anything placed after the loop would be
// skipped for those patients.
void TRequiscaoexameCitopatologico::PreencheImpresso(const DadosFicha& d)
{
    campos.poe(QStringLiteral("RAZAOSOCIAL"), d.emp("RAZAOSOCIAL"));
    campos.poe(QStringLiteral("CIDADEUNIDADE"), d.emp("CIDADE"));
    campos.poe(QStringLiteral("UFUNIDADE"), d.emp("UF"));
    campos.poe(QStringLiteral("CNES"), d.emp("CNES"));
    for (const char* c : {"CODIGOPAC", "A_CPF", "RGORGAO", "RGUF", "A_NOME", "MAE", "IDENTIDADE", "NASC", "MATRICULA",
                          "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "CEP", "TELEFONE"})
        campos.poe(QString::fromLatin1(c), d.pac(c));
    // Here the age is always counted up to today, unlike TRequisicaoSUS, which prefers the
    // attendance's date. A reprint in a later year can therefore show another age.
    campos.poe(QStringLiteral("IDADE"), QString::number(WS_UNIDADE::anosAte(d.paciente.value(QStringLiteral("NASC")), QDate::currentDate())));
    // Every print starts from the unticked boxes.
    Outros->caption = QStringLiteral("Outros ______________________");
    Analfabeto->caption = QStringLiteral("Analfabeto [     ]");
    Grau1->caption = QStringLiteral("1º Grau Completo [     ]");
    Grau2->caption = QStringLiteral("2º Grau Completo [     ]");
    Grau3->caption = QStringLiteral("3º Grau Completo [     ]");
    const QString escolaridade = d.pac("ESCOLARIDADE");
    // Each text must equal what ESCOLARIDADE holds, accents, case and spaces included; it is used
    // both to compare and to rebuild the caption.
    const std::pair<const char*, report::Label*> caixas[] = {
        {"Analfabeto", Analfabeto}, {"1º Grau Completo", Grau1}, {"2º Grau Completo", Grau2}, {"3º Grau Completo", Grau3}};
    // At most one box is ticked. "2º Grau Completo" turns Grau2 into "2º Grau Completo [  X  ]"
    // and returns, leaving the other boxes empty and "Outros" with its blank line.
    for (const auto& [texto, rotulo] : caixas)
        if (escolaridade == QString::fromUtf8(texto)) {
            rotulo->caption = QString::fromUtf8(texto) + QStringLiteral(" [  X  ]");
            return;
        }
    // Reached when no box matches: the recorded text is printed as it is, so "Superior" gives
    // "Outro: Superior". An empty schooling gives just "Outro: ", in place of the blank line set
    // above.
    Outros->caption = QStringLiteral("Outro: ") + escolaridade;
}

// The back with the result. It writes the laboratory's identification itself instead of calling
// comIdentificacaoLaboratorio, because here the result's title comes before it and its line also
// carries the exam number. With 8 headings and 9 lines the band is 128 + 126 + 8 = 262 high.
TRequiscaoexameCitopatologico2::TRequiscaoexameCitopatologico2()
    : TVersoRequisicaoSUS(QStringLiteral("Resultado do Exame Citopatológico - Colo do Útero"),
                          QStringLiteral("RequiscaoexameCitopatologico2"),
                          WS_UNIDADE::lista({"RESULTADO DO EXAME CITOPATOLÓGICO - COLO DO ÚTERO", "IDENTIFICAÇÃO DO LABORATÓRIO",
                                             "CNPJ: ____________________  Nome: ______________________________  Número do exame: ________",
                                             "Tipo de amostra: (   ) Convencional  (   ) Em meio liquido", "AVALIAÇÃO PRÉ-ANALÍTICA",
                                             "(   ) Amostra rejeitada   Motivo: ______________________", "ADEQUABILIDADE DO MATERIAL",
                                             "(   ) Satisfatória  (   ) Insatisfatória   Epitélios: (   ) Escamoso (   ) Glandular (   ) Metaplásico",
                                             "DIAGNÓSTICO DESCRITIVO", "(   ) Dentro dos limites da normalidade", "MICROBIOLOGIA",
                                             "(   ) Lactobacillus sp  (   ) Cocos  (   ) Candida sp  (   ) Outros",
                                             "CÉLULAS ATÍPICAS", "(   ) Escamosas  (   ) Glandulares  (   ) De origem indefinida",
                                             "(   ) Atipias escamosas  (   ) Atipias glandulares  (   ) Outras neoplasias  (   ) Células endometriais",
                                             "OBSERVAÇÕES GERAIS", "Responsável: ____________________  Data da liberação: ___/___/______  CPF: ____________"}))
{
}
