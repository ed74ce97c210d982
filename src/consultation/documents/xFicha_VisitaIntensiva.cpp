/*
 * Prints one intensive-care visit as a captioned form whose body is driven by a single table of
 * sections, captions and columns. The constructor walks that table to lay out the bands and
 * registers the value labels in Valores under their column names. TextosVisitaIntensiva walks the
 * same table to turn a database row into texts under the same names, and Prepara joins the two by
 * key before rendering. A new captioned row in the table is therefore both laid out and filled
 * without further code.
 */
#include "consultation/documents/xFicha_VisitaIntensiva.h"

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// How a column prints: its answer, a code of a list, or the stored text.
enum class Forma { Resposta, Codigo, Texto };

// One line of the form, read twice: by the constructor for the layout and by TextosVisitaIntensiva
// for the text. Both must agree on the column name, because it is the key that links a label to
// its text.
struct ItemFicha {
    const char* secao;     // the section it opens, or null
    // A null caption has its effect only together with a section, since the constructor tests it
    // inside the branch that opens one.
    const char* legenda;   // caption; null for the section's text box
    // Null for a caption printed without a value; such a row gets a plain label and no entry in
    // Valores or in the texts.
    const char* coluna;
    // Ignored when the column is null, because the row is skipped before the form is looked at.
    Forma forma;
};

// The order here is the order on paper. The first row has to open a section, as the constructor
// has no band to draw on before that, and so does the row after a text box. A column may appear
// once: a second label under the same name would replace the first in Valores and leave the first
// one blank.
const ItemFicha itensFicha[] = {
    {"PROBLEMAS:", nullptr, "PROBLEMAS", Forma::Texto},
    {"Profilaxias:", "Cabeceira Elevada? ", "CABECA_ELEVADA", Forma::Resposta},
    {nullptr, "Higiene oral com clorexidine? ", "HIGIENE_ORAL", Forma::Resposta},
    {nullptr, "Aspiração Secreção sub-glótica? ", "ASPIRACAO_SECRECAO", Forma::Resposta},
    {nullptr, "Necessita Profil. Tromboembolismo Venoso?", "NECESSITA_PROFIL_TROMBO", Forma::Resposta},
    {nullptr, "Esta em uso?", "ESTA_USO", Forma::Resposta},
    {nullptr, "Se está,qual?", "ESTA_USO_QUAL", Forma::Codigo},
    {nullptr, "Necessita Profilaxia gástrica?", "NECESSITA_PROFILAXIA_GASTRICA", Forma::Resposta},
    {nullptr, "Esta em uso?", "ESTA_USO2", Forma::Resposta},
    {nullptr, "Se está,qual?", "ESTA_USO2_QUAL", Forma::Codigo},
    {nullptr, "Necessita Profilaxia lesão oftalmológica?", "NECESSITA_PROFILAXIA_OFTALMO", Forma::Resposta},
    {nullptr, "Está em uso?", "ESTA_USO3", Forma::Resposta},
    {"Nutrição", "Pode ser nutrido hoje?", "NUTRIDO_HOJE", Forma::Resposta},
    {nullptr, "VET Pleno?", "VET_PLENO", Forma::Resposta},
    {nullptr, "Acompanha o volume efetivo?", "ACOMPANHA_V_EFETIVO", Forma::Resposta},
    {nullptr, "Volume Prescrito:", "VOLUME_PRESCRITO", Forma::Resposta},
    {nullptr, "Volume Administrativo: ", "VOLUME_ADM", Forma::Resposta},
    {"Intervenções terapêuticas e dispositivos invasivos", "Em uso de antib?", "EM_USO_ANTIB", Forma::Resposta},
    {nullptr, "Se está,qual?", "EM_USO_ANTIB_QUAL", Forma::Resposta},
    {nullptr, "Pode ser suspenso?", "PODE_S_SUSPENSO", Forma::Resposta},
    {nullptr, "Foi suspenso?", "FOI_SUSPENSO", Forma::Resposta},
    {nullptr, "Dispositivo:", "DISPOSITIVO1", Forma::Texto},
    {nullptr, "Pode ser removido?", "PODE_S_REMOVIDO1", Forma::Resposta},
    {nullptr, "Deseja Remover?", "DESEJA_REMOVER1", Forma::Resposta},
    {nullptr, "Dispositivo:", "DISPOSITIVO2", Forma::Texto},
    {nullptr, "Pode ser removido?", "PODE_S_REMOVIDO2", Forma::Resposta},
    {nullptr, "Deseja Remover?", "DESEJA_REMOVER2", Forma::Resposta},
    {nullptr, "Dispositivo:", "DISPOSITIVO3", Forma::Texto},
    {nullptr, "Pode ser removido?", "PODE_S_REMOVIDO3", Forma::Resposta},
    {nullptr, "Deseja Remover?", "DESEJA_REMOVER3", Forma::Resposta},
    {"Controle glicêmico:", "Protocolo de controle Glicêmico?", "PROTOCOLO_GLICEMICO", Forma::Resposta},
    {nullptr, "Via de administração da insulina Regular? ", "VIA_ADM_INSULINA", Forma::Codigo},
    {nullptr, "Número total de aferições:", nullptr, Forma::Texto},
    {nullptr, "Número HGT(horas) <60:", nullptr, Forma::Texto},
    {nullptr, "60-140:", nullptr, Forma::Texto},
    {nullptr, "141-180:", nullptr, Forma::Texto},
    {nullptr, ">180", nullptr, Forma::Texto},
    {"Sedação, analgesia e delirium", "Uso de sedação?", "USO_SEDACAO", Forma::Resposta},
    {nullptr, "Sedação dentro da Meta Esperada?", "SEDACAO_META_ESPERADA", Forma::Resposta},
    {nullptr, "Nível de sedação:", "NIVEL_SEDACAO", Forma::Codigo},
    {nullptr, "Interrupção da Sedação?", "INTERRUPCAO_SEDACAO", Forma::Resposta},
    {nullptr, "Controle apropriado da dor?", "CONTROLE_DOR", Forma::Resposta},
    {nullptr, "Delirium avaliado pelo CAM-ICU?", "DELIRIUM_AVALIACAO_CAM_ICU", Forma::Resposta},
    {"Suporte ventilatório", "Em Uso VMI?", "VMI", Forma::Resposta},
    {nullptr, "Rel.PaO2/Fio2:", "REL_PA", Forma::Codigo},
    {nullptr, "Platô<30: ", "PLATO", Forma::Resposta},
    {nullptr, "VC<8ml/kg:", "VC", Forma::Resposta},
    {nullptr, "Pressão do Balonte dentro da meta?", "PRESSAO_BALONETE", Forma::Resposta},
    {nullptr, "Pode iniciar desmame VM: ", "PODE_INICIA_DESMAME", Forma::Resposta},
    {nullptr, "Teste de autonomia?", "TESTE_AUTONOMIA", Forma::Resposta},
    {"Plano", nullptr, "PLANO", Forma::Texto},
};

// The coded columns: the captions of their codes, and what an unknown code prints.
QString textoCodigo(const QString& coluna, const QString& valor)
{
    // Codes are compared without surrounding blanks, while the fallbacks below that print the
    // stored text get the untrimmed value.
    const QString v = valor.trimmed();
    // An unanswered item leaves here, so the "NA" and "N" fallbacks below are printed for an
    // unknown code and not for an empty one.
    if (v.isEmpty())
        return {};
    // Looks the code up in a short list and gives the second argument when it is not there: for
    // ESTA_USO_QUAL "2" prints "HBPM" and "9" prints "NA". The captions go through UTF-8 because
    // some carry accents.
    const auto de = [&v](std::initializer_list<std::pair<const char*, const char*>> codigos, const QString& outro) {
        for (const auto& c : codigos)
            if (v == QLatin1String(c.first))
                return QString::fromUtf8(c.second);
        return outro;
    };
    if (coluna == QLatin1String("ESTA_USO_QUAL"))
        return de({{"1", "HNF"}, {"2", "HBPM"}, {"3", "Mc"}, {"4", "Fondaparinux"}, {"5", "Rivaroxaban"}},
                  QStringLiteral("NA"));
    if (coluna == QLatin1String("ESTA_USO2_QUAL"))
        return de({{"1", "Bloq H2/Antak"}, {"2", "Bloq H+/Omeprazol"}}, QStringLiteral("NA"));
    if (coluna == QLatin1String("VIA_ADM_INSULINA"))
        return de({{"1", "SC"}, {"2", "IV - Dose nas últimas 24h"}}, QStringLiteral("N"));
    // An unknown level is passed on to retorno, so a "0" prints "NA" here and any other text is
    // printed as stored.
    if (coluna == QLatin1String("NIVEL_SEDACAO"))
        return de({{"1", "Superficial"}, {"2", "Profunda"}}, TFicha_VisitaIntensiva::retorno(valor));
    // The ratio is typed; rows written when the form offered the insulin routes there keep
    // their printed texts.
    if (coluna == QLatin1String("REL_PA"))
        return de({{"1", "SC"}, {"2", "IV - Dose nas últimas 24h"}}, valor);
    // A column marked Codigo without a list above prints its stored text, so a new coded column
    // needs its own branch.
    return valor;
}

}  // namespace WS_UNIDADE
}  // namespace

// The trimmed copy serves the comparison only: " S " becomes "Sim", while " 500 ml " comes back
// with its blanks.
QString TFicha_VisitaIntensiva::retorno(const QString& valor)
{
    const QString t = valor.trimmed();
    if (t == QLatin1String("S"))
        return QStringLiteral("Sim");
    if (t == QLatin1String("N"))
        return QStringLiteral("Não");
    if (t == QLatin1String("0"))
        return QStringLiteral("NA");
    return valor;
}

// Builds the texts without touching the report. A column absent from the row yields an empty text,
// so an empty map still gives a full set of keys with nothing to print.
QMap<QString, QString> TextosVisitaIntensiva(const QVariantMap& v)
{
    namespace d = WS_UNIDADE;
    QMap<QString, QString> t;
    for (const d::ItemFicha& i : d::itensFicha) {
        if (!i.coluna)
            continue;
        const QString coluna = QString::fromLatin1(i.coluna);
        const QString valor = modelosdoc::TextoImpresso(v.value(coluna));
        switch (i.forma) {
        case d::Forma::Resposta: t.insert(coluna, TFicha_VisitaIntensiva::retorno(valor)); break;
        case d::Forma::Codigo: t.insert(coluna, d::textoCodigo(coluna, valor)); break;
        case d::Forma::Texto: t.insert(coluna, valor); break;
        }
    }
    // The heading values are not in the table and are added by hand under the names the
    // constructor gives to their labels.
    t.insert(QStringLiteral("A_NOME"), v.value(QStringLiteral("A_NOME")).toString());
    t.insert(QStringLiteral("CODIGOCPS"), v.value(QStringLiteral("CODIGOCPS")).toString());
    t.insert(QStringLiteral("NOMECONVENIO"), v.value(QStringLiteral("NOMECONVENIO")).toString());
    t.insert(QStringLiteral("INDICE"), v.value(QStringLiteral("INDICE")).toString());
    // The visit's date is kept as a value because the age below is counted up to it and not up to
    // today, so a reprint years later shows the same age.
    const QDateTime data = v.value(QStringLiteral("DATA")).toDateTime();
    t.insert(QStringLiteral("DATA"), data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    const QDate nasc = v.value(QStringLiteral("NASC")).toDate();
    // Both dates are needed; with either missing the age stays empty. An age of 69 prints as "69 -
    // Anos ".
    t.insert(QStringLiteral("IDADE"), nasc.isValid() && data.isValid()
                                          ? QString::number(IdadeAnos(data.date(), nasc)) + QStringLiteral(" - Anos ")
                                          : QString());
    return t;
}

// Lays the page out once, with empty value labels; the texts arrive in Prepara. Positions are
// written in pixel units and converted by px at the point of use.
TFicha_VisitaIntensiva::TFicha_VisitaIntensiva()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("VISITA DO INTENSIVISTA NÃO PLANTONISTA-UTI GERAL");
    page.setPaper(report::Paper::A4);
    // The printable width expressed in the same pixel units as the coordinates below, so that
    // right-aligned parts can be written as largura minus an offset.
    const qreal largura = page.contentWidth() / px(1);
    const QFont rotulo = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 8);
    // Creates an empty value label and files it in Valores under its column. A label made without
    // this helper would not be filled by Prepara.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& nome) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(12)), QString());
        l->font = normal;
        l->name = nome;
        Valores.insert(nome, l);
        return l;
    };

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(100));
    // The company block stops 110 units short of the right edge, which leaves room for the sheet
    // number that starts at largura - 100.
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*cabecalho, largura - 110);
    cabecalho->addLabel(QRectF(px(largura - 100), 0, px(40), px(12)), QStringLiteral("Ficha:"))->font = rotulo;
    valor(cabecalho, largura - 58, 0, 58, QStringLiteral("INDICE"));
    cabecalho->addLabel(QRectF(0, px(82), px(largura), px(16)), title)->font =
        report::font(QStringLiteral("Arial"), 11, report::Bold);

    report::Band* detalhe = addBand(report::BandType::Detail, px(30));
    // Puts a bold caption and its value side by side. The caption's width is estimated from its
    // length, not measured: "Nome:" has 5 characters, so 5 * 4.6 + 6 = 29 units, and in a field of
    // 330 the value starts 29 units in and keeps 301.
    const auto campo = [&](report::Band* b, qreal x, qreal y, qreal w, const char* legenda, const QString& nome) {
        const QString l = QString::fromUtf8(legenda);
        const qreal lw = l.size() * 4.6 + 6;
        b->addLabel(QRectF(px(x), px(y), px(lw), px(12)), l)->font = rotulo;
        return valor(b, x + lw, y, w - lw, nome);
    };
    campo(detalhe, 0, 0, 330, "Nome:", QStringLiteral("A_NOME"));
    campo(detalhe, 335, 0, 150, "Atendimento:", QStringLiteral("CODIGOCPS"));
    campo(detalhe, 0, 14, 330, "Convênio: ", QStringLiteral("NOMECONVENIO"));
    campo(detalhe, 335, 14, 110, "Idade:", QStringLiteral("IDADE"));
    campo(detalhe, 450, 14, largura - 450, "Data:", QStringLiteral("DATA"));

    // The band that receives the next items and the height already used in it; both start over
    // with each section.
    report::Band* atual = nullptr;
    qreal y = 0;
    for (const d::ItemFicha& i : d::itensFicha) {
        if (i.secao) {
            atual = detalhe->addChild(px(16));
            atual->addLabel(QRectF(0, px(2), px(largura), px(13)), QString::fromUtf8(i.secao))->font =
                report::font(QStringLiteral("Arial"), 9, report::Bold);
            y = 0;
            // A section without a caption is one free text. It gets its own band with a memo that
            // stretches, so a long text grows the band below the title instead of running over the
            // next section.
            if (!i.legenda) {
                report::Band* texto = detalhe->addChild(px(14));
                // The column decides which member keeps the memo: PLANO goes to Plano and any
                // other column to Problemas, so a third text section would need a member of its
                // own.
                auto* m = texto->add<report::Memo>(QRectF(0, 0, px(largura), px(12)));
                m->autoStretch = true;
                m->font = normal;
                (QLatin1String(i.coluna) == QLatin1String("PLANO") ? Plano : Problemas) = m;
                continue;
            }
            // The items go to a second band under the title, which starts almost flat and is given
            // its height row by row below.
            atual = detalhe->addChild(px(2));
        }
        const QString nome = i.coluna ? QString::fromLatin1(i.coluna) : QString();
        if (i.coluna)
            campo(atual, 10, y, largura - 10, i.legenda, nome);
        else
            atual->addLabel(QRectF(px(10), px(y), px(largura - 10), px(12)), QString::fromUtf8(i.legenda))->font = rotulo;
        // Rows are 12 units high and the band ends 2 units below the last one: after three items y
        // is 36 and the height 38.
        y += 12;
        atual->height = px(y + 2);
    }

    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("Ficha_VisitaIntensiva"));
}

TFicha_VisitaIntensiva::~TFicha_VisitaIntensiva() = default;

// Rereads the visit at every call and overwrites what an earlier call left, so the steps that fill
// captions and memos have to come before render.
void TFicha_VisitaIntensiva::Prepara()
{
    QVariantMap visita;
    // Without a data module the map stays empty and the page is rendered with blank values. The
    // inner join drops a visit whose attendance is gone, while the left joins keep one without
    // plan or patient. The plan's name is given an alias because the patient's column is also
    // called A_NOME.
    if (Dados)
        visita = agenda::Linha(
            *Dados,
            QStringLiteral("SELECT V.*, P.A_NOME, P.NASC, CV.A_NOME AS NOMECONVENIO FROM VISITA_INTENSIVISTA V "
                           "INNER JOIN CPS1 C ON (C.CODIGOCPS = V.CODIGOCPS) "
                           "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) "
                           "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE V.INDICE = :INDICE"),
            {{QStringLiteral("INDICE"), INDICE}});
    const QMap<QString, QString> textos = TextosVisitaIntensiva(visita);
    // Walks the labels and not the texts, so a label without a text is cleared instead of keeping
    // its former caption.
    for (auto it = Valores.begin(); it != Valores.end(); ++it)
        it.value()->caption = textos.value(it.key());
    modelosdoc::PreencheRodapeModelos(rodape_);
    // The whole text goes in as a single entry of the list.
    Problemas->lines = QStringList{textos.value(QStringLiteral("PROBLEMAS"))};
    Plano->lines = QStringList{textos.value(QStringLiteral("PLANO"))};
    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    // The row's values are already in the captions, so the report has no dataset to step through.
    setDataSet(nullptr);
    render();
}

void TFicha_VisitaIntensiva::Visualiza()
{
    Prepara();
    preview();
}

void TFicha_VisitaIntensiva::Imprime()
{
    Prepara();
    print();
}
