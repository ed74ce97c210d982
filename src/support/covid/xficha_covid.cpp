#include "support/covid/xficha_covid.h"

#include <QDate>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "support/covid/xCodigosCovid.h"

namespace {
namespace WS_UNIDADE {

// A single-choice group of the sheet: the stored codes of its options in printed order
// (several codes may name one option); a stored value no option names crosses the last.
struct GrupoFicha {
    const char* titulo;
    const char* coluna;
    std::vector<std::pair<const char*, QStringList>> opcoes;   // caption, codes
};

const std::vector<GrupoFicha>& gruposFicha()
{
    static const std::vector<GrupoFicha> g{
        {"Estrangeiro", "NACIONALIDADE", {{"Sim", {}}, {"Não", {"010"}}}},
        {"Profissional de saúde", "PROFSAUDE", {{"Sim", {"S"}}, {"Não", {}}}},
        {"Profissional de segurança", "PROFSEGURANCA", {{"Sim", {"S"}}, {"Não", {}}}},
        {"Sexo: (Marcar x)", "SEXO", {{"Masculino", {"M"}}, {"Feminino", {}}}},
        {"Raça/Cor:",
         "COR",
         {{"Branca", {"1", "B"}},
          {"Preta", {"2", "N"}},
          {"Amarela", {"3", "A"}},
          {"Parda", {"4", "P"}},
          {"Indigina", {"5", "I"}},
          {"Ignorado", {}}}},
        {"Estado do Teste",
         "ESTADOTESTE",
         {{"Solicitado", {"1"}}, {"Coletado", {"2"}}, {"Concluído", {"3"}}, {"Exame não solicitado", {}}}},
        {"Tipo de Teste",
         "TIPOTESTE",
         {{"RT - PCR", {"1"}},
          {"Teste rápido - anticorpo", {"2"}},
          {"Teste rápido - antígeno", {"3"}},
          {"Enzimaimunoensaio - ELISA", {"4"}},
          {"Eletroquimioluminescência - ECLIA", {"5"}},
          {"Quimioluninescência  - CLIA", {}}}},
        {"Resultado do teste:",
         "RESULTADO",
         {{"Negativo", {"N"}}, {"Positivo", {"P"}}, {"Inconclusivo ou indeterminado", {}}}},
        {"Classificação final",
         "CLASSIFICACAO",
         {{"Descartado", {"1"}},
          {"Confirmado clínico-epidemiológico", {"2"}},
          {"Confirmado laboratórial", {"3"}},
          {"Sindrome grípal não especificada", {"4"}},
          {"Confirmado clínico imagem", {"5"}},
          {"Confirmado por critério clínico", {}}}},
        {"Evolução do caso",
         "EVOLUCAO",
         {{"Cancelado", {"1"}},
          {"Ignorado", {"2"}},
          {"Em Tratamento domiciliar", {"3"}},
          {"Internado em UTI", {"4"}},
          {"Internado", {"5"}},
          {"Óbito", {"6"}},
          {"Cura", {}}}},
    };
    return g;
}

QString texto(const QVariantMap& v, const char* coluna)
{
    const QVariant x = v.value(QString::fromLatin1(coluna));
    return x.isNull() ? QString() : x.toString().trimmed();
}

QString data(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList MarcasFichaCovid(const QVariantMap& v)
{
    namespace d = WS_UNIDADE;
    QStringList marcas;
    marcas << (d::texto(v, "A_CPF").isEmpty() ? QStringLiteral("Tem CPF?|Não") : QStringLiteral("Tem CPF?|Sim"));
    for (const d::GrupoFicha& g : d::gruposFicha()) {
        const QString valor = d::texto(v, g.coluna);
        if (valor.isEmpty())
            continue;
        // The option without codes takes every value the others do not name.
        QString escolhida;
        for (const auto& [legenda, codigos] : g.opcoes)
            if (codigos.contains(valor))
                escolhida = QString::fromUtf8(legenda);
        if (escolhida.isEmpty())
            for (const auto& [legenda, codigos] : g.opcoes)
                if (codigos.isEmpty())
                    escolhida = QString::fromUtf8(legenda);
        marcas << QString::fromUtf8(g.titulo) + QLatin1Char('|') + escolhida;
    }
    for (const covid::ItemMarcado& i : covid::Sintomas())
        if (d::texto(v, i.coluna) == QLatin1String("S"))
            marcas << QStringLiteral("Sintomas|") + QString::fromUtf8(i.legenda);
    for (const covid::ItemMarcado& i : covid::Condicoes())
        if (d::texto(v, i.coluna) == QLatin1String("S"))
            marcas << QStringLiteral("Condições|") + QString::fromUtf8(i.legenda);
    return marcas;
}

const QList<QPair<QString, QStringList>>& TFicha_Covid::Grupos()
{
    namespace d = WS_UNIDADE;
    static const QList<QPair<QString, QStringList>> grupos = [] {
        QList<QPair<QString, QStringList>> l;
        l.append({QStringLiteral("Tem CPF?"), {QStringLiteral("Sim"), QStringLiteral("Não")}});
        for (const d::GrupoFicha& g : d::gruposFicha()) {
            QStringList opcoes;
            for (const auto& o : g.opcoes)
                opcoes << QString::fromUtf8(o.first);
            l.append({QString::fromUtf8(g.titulo), opcoes});
        }
        QStringList sintomas, condicoes;
        for (const covid::ItemMarcado& i : covid::Sintomas())
            sintomas << QString::fromUtf8(i.legenda);
        for (const covid::ItemMarcado& i : covid::Condicoes())
            condicoes << QString::fromUtf8(i.legenda);
        l.append({QStringLiteral("Sintomas"), sintomas});
        l.append({QStringLiteral("Condições"), condicoes});
        return l;
    }();
    return grupos;
}

TFicha_Covid::TFicha_Covid()
{
    using report::px;
    title = QStringLiteral("FICHA DE INVESTIGAÇÃO DE SG SUSPEITO DE DOENÇA PELO CORONAVÍRUS 2019 -COVID-19 (B34.2)");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth() / px(1);
    const QFont rotulo = report::font(QStringLiteral("Arial"), 7, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 7);
    const qreal alturaLinha = 11;

    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(96));
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*cabecalho, largura - 110);
    cabecalho->addLabel(QRectF(px(largura - 100), 0, px(20), px(12)), QStringLiteral("nº"))->font = rotulo;
    auto* numero = cabecalho->addLabel(QRectF(px(largura - 78), 0, px(78), px(12)), QString());
    numero->font = rotulo;
    numero->name = QStringLiteral("ID");
    Valores.insert(QStringLiteral("ID"), numero);
    cabecalho->addLabel(QRectF(0, px(70), px(largura), px(12)), title)->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    cabecalho->addLabel(QRectF(0, px(82), px(largura), px(12)), QStringLiteral("e-SUS Notifica - Modelo 25/08/2020"))
        ->font = normal;

    report::Band* detalhe = addBand(report::BandType::Detail, px(2));
    report::Band* atual = nullptr;
    qreal y = 0;
    const auto bloco = [&](const QString& tituloBloco) {
        atual = detalhe->addChild(px(2));
        y = 0;
        if (!tituloBloco.isEmpty()) {
            atual->addLabel(QRectF(0, 0, px(largura), px(alturaLinha)), tituloBloco)->font =
                report::font(QStringLiteral("Arial"), 8, report::Bold);
            y += alturaLinha + 1;
        }
        atual->height = px(y + 2);
    };
    const auto legenda = [&](qreal x, const QString& texto) {
        const qreal w = texto.size() * 4.2 + 6;
        atual->addLabel(QRectF(px(x), px(y), px(w), px(alturaLinha)), texto)->font = rotulo;
        return x + w;
    };
    const auto valor = [&](qreal x, qreal w, const QString& nome) {
        report::Label* l = atual->addLabel(QRectF(px(x), px(y), px(w), px(alturaLinha)), QString());
        l->font = normal;
        l->name = nome;
        Valores.insert(nome, l);
    };
    const auto linha = [&] {
        y += alturaLinha;
        atual->height = px(y + 2);
    };
    // A labelled value: caption then value, on the current line from `x` over `w`.
    const auto campo = [&](qreal x, qreal w, const QString& texto, const QString& nome) {
        const qreal fim = legenda(x, texto);
        valor(fim, x + w - fim, nome);
    };
    // The options of a group with their boxes, `porLinha` to a line.
    const auto opcoes = [&](const QString& grupo, qreal x0, int porLinha, qreal larguraOpcao) {
        const QStringList* lista = nullptr;
        for (const auto& g : Grupos())
            if (g.first == grupo)
                lista = &g.second;
        int i = 0;
        for (const QString& o : *lista) {
            if (i && i % porLinha == 0)
                linha();
            const qreal x = x0 + (i % porLinha) * larguraOpcao;
            atual->add<report::Label>(QRectF(px(x), px(y), px(10), px(alturaLinha)), QStringLiteral("("))->font = normal;
            report::Label* marca = atual->addLabel(QRectF(px(x + 4), px(y), px(8), px(alturaLinha)), QString());
            marca->font = rotulo;
            marca->name = grupo + QLatin1Char('|') + o;
            Marcas.insert(marca->name, marca);
            atual->addLabel(QRectF(px(x + 11), px(y), px(6), px(alturaLinha)), QStringLiteral(")"))->font = normal;
            atual->addLabel(QRectF(px(x + 18), px(y), px(larguraOpcao - 20), px(alturaLinha)), o)->font = normal;
            ++i;
        }
        linha();
    };
    const auto grupoEmLinha = [&](const QString& grupo, int porLinha, qreal larguraOpcao) {
        const qreal x = legenda(0, grupo);
        opcoes(grupo, std::max<qreal>(x, 140), porLinha, larguraOpcao);
    };

    bloco({});
    auto* definicao = atual->add<report::Memo>(QRectF(0, 0, px(largura), px(alturaLinha)));
    definicao->font = normal;
    definicao->wordWrap = true;
    definicao->autoStretch = true;
    definicao->lines = {
        QStringLiteral("Definição de caso: Indivíduo com quadro respiratório agudo, caracterizado por pelo menos dois "
                       "(2) dos seguintes sinais e sintomas: febre (mesmo que referida), calafrios, dor de garganta, "
                       "dor de cabeça, tosse, coriza, distúrbios olfativos ou distúrbios gustativos."),
        QStringLiteral("Em crianças: além dos itens anteriores considera-se também obstrução nasal, na ausência de "
                       "outro diagnóstico específico."),
        QStringLiteral("Em idosos: deve-se considerar também critérios específicos de agravamento como síncope, "
                       "confusão mental, sonolência excessiva, irritabilidade e inapetência."),
        QStringLiteral("Observação: Na suspeita de COVID-19, a febre pode estar ausente e sintomas gastrointestinais "
                       "(diarreia) podem estar presentes."),
    };
    y = alturaLinha + 2;
    atual->height = px(y);

    bloco({});
    campo(0, largura / 2, QStringLiteral("UF de notificação"), QStringLiteral("UFNOTIFICACAO"));
    campo(largura / 2, largura / 2, QStringLiteral("Município de notificação"), QStringLiteral("CIDADENOTIFICACAO"));
    linha();
    for (const char* g : {"Tem CPF?", "Estrangeiro", "Profissional de saúde", "Profissional de segurança"})
        grupoEmLinha(QString::fromUtf8(g), 2, 60);
    campo(0, largura / 2, QStringLiteral("CBO:"), QStringLiteral("CBO"));
    campo(largura / 2, largura / 2, QString(), QStringLiteral("DESCR"));
    linha();
    campo(0, largura / 2, QStringLiteral("CPF:"), QStringLiteral("A_CPF"));
    campo(largura / 2, largura / 2, QStringLiteral("CNS:"), QStringLiteral("MATRICULA"));
    linha();
    campo(0, largura, QStringLiteral("Nome Completo:"), QStringLiteral("A_NOME"));
    linha();
    campo(0, largura, QStringLiteral("Nome Completo da Mãe:"), QStringLiteral("MAE"));
    linha();
    campo(0, largura / 2, QStringLiteral("Data de nascimento:"), QStringLiteral("NASC"));
    campo(largura / 2, largura / 2, QStringLiteral("País de origem:"), QStringLiteral("PAIS"));
    linha();
    grupoEmLinha(QStringLiteral("Sexo: (Marcar x)"), 2, 80);
    grupoEmLinha(QStringLiteral("Raça/Cor:"), 4, 80);
    campo(0, largura / 2, QStringLiteral("Etnia:"), QStringLiteral("ETNIA"));
    campo(largura / 2, largura / 2, QStringLiteral("Passaporte"), QStringLiteral("PASSAPORTE"));
    linha();

    bloco({});
    campo(0, largura / 3, QStringLiteral("CEP:"), QStringLiteral("CEP"));
    campo(largura / 3, largura / 3, QStringLiteral("Estado de residência:"), QStringLiteral("UF"));
    campo(2 * largura / 3, largura / 3, QStringLiteral("Município de Residência:"), QStringLiteral("CIDADE"));
    linha();
    campo(0, 2 * largura / 3, QStringLiteral("Logradouro:"), QStringLiteral("ENDERECO"));
    campo(2 * largura / 3, largura / 3, QStringLiteral("Número:"), QStringLiteral("NUMERO"));
    linha();
    campo(0, largura / 2, QStringLiteral("Complemento:"), QStringLiteral("COMPLEMENTO"));
    campo(largura / 2, largura / 2, QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"));
    linha();
    campo(0, largura / 2, QStringLiteral("Telefone Celular:"), QStringLiteral("CELULAR"));
    campo(largura / 2, largura / 2, QStringLiteral("Telefone de Contato:"), QStringLiteral("TELEFONE"));
    linha();
    campo(0, largura / 2, QStringLiteral("Data da Notificação"), QStringLiteral("NOTIFICACAO"));
    campo(largura / 2, largura / 2, QStringLiteral("Data do início dos sintomas"), QStringLiteral("INICIOSINTOMA"));
    linha();

    bloco(QStringLiteral("Sintomas"));
    opcoes(QStringLiteral("Sintomas"), 0, 5, largura / 5);
    campo(0, largura, QStringLiteral("Outros:"), QStringLiteral("OUTROSSINTOMAS"));
    linha();
    bloco(QStringLiteral("Condições"));
    opcoes(QStringLiteral("Condições"), 0, 3, largura / 3);

    bloco({});
    grupoEmLinha(QStringLiteral("Estado do Teste"), 4, 95);
    campo(0, largura, QStringLiteral("Data da Coleta do Teste:"), QStringLiteral("DATACOLETA"));
    linha();
    grupoEmLinha(QStringLiteral("Tipo de Teste"), 3, 130);
    grupoEmLinha(QStringLiteral("Resultado do teste:"), 3, 130);
    grupoEmLinha(QStringLiteral("Classificação final"), 3, 130);
    grupoEmLinha(QStringLiteral("Evolução do caso"), 3, 130);

    bloco(QStringLiteral("Informações complementares e observações"));
    Observacao = atual->add<report::Memo>(QRectF(0, px(y), px(largura), px(alturaLinha)));
    Observacao->font = normal;
    Observacao->wordWrap = true;
    Observacao->autoStretch = true;
    Observacao->name = QStringLiteral("OBSERVACAO");
    linha();
    campo(0, largura / 2, QStringLiteral("Data de encerramento:"), QStringLiteral("ENCERRAMENTO"));
    linha();

    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("ficha_covid"));
}

TFicha_Covid::~TFicha_Covid() = default;

void TFicha_Covid::Prepara()
{
    namespace d = WS_UNIDADE;
    QVariantMap v;
    if (Dados) {
        v = agenda::Linha(*Dados, QStringLiteral("SELECT * FROM COVID WHERE ID = :ID"), {{QStringLiteral("ID"), ID}});
        // The patient as the shared record stands on the notification's patient.
        db::DataSet& p = *Dados->Paciente;
        if (p.active() && !p.isEmpty())
            for (const char* c : {"MATRICULA", "A_CPF", "A_NOME", "MAE", "NASC", "SEXO", "COR", "NACIONALIDADE", "CEP",
                                  "UF", "CIDADE", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CELULAR", "TELEFONE",
                                  "ETNIA"})
                v.insert(QString::fromLatin1(c), p.field(QString::fromLatin1(c)).value());
        db::DataSet& e = *Dados->Empresas;
        if (e.active() && !e.isEmpty()) {
            v.insert(QStringLiteral("UFNOTIFICACAO"), e.field(QStringLiteral("UF")).value());
            v.insert(QStringLiteral("CIDADENOTIFICACAO"), e.field(QStringLiteral("CIDADE")).value());
        }
        if (!nCBO.trimmed().isEmpty())
            v.insert(QStringLiteral("DESCR"),
                     agenda::Valor(*Dados, QStringLiteral("SELECT DESCRICAO FROM CBOSUS WHERE CODIGO = :CODIGO"),
                                   {{QStringLiteral("CODIGO"), nCBO.trimmed()}}));
        bool numerico = false;
        const int pais = d::texto(v, "NACIONALIDADE").toInt(&numerico);
        if (numerico)
            v.insert(QStringLiteral("PAIS"),
                     agenda::Valor(*Dados, QStringLiteral("SELECT NOME FROM NACIONALIDADE WHERE CODIGO = :CODIGO"),
                                   {{QStringLiteral("CODIGO"), pais}}));
    }
    v.insert(QStringLiteral("CBO"), nCBO);
    v.insert(QStringLiteral("OUTROSSINTOMAS"), OutrosSintomas);
    for (const char* c : {"NASC", "NOTIFICACAO", "INICIOSINTOMA", "DATACOLETA", "ENCERRAMENTO"})
        v.insert(QString::fromLatin1(c), d::data(v.value(QString::fromLatin1(c))));
    for (auto it = Valores.begin(); it != Valores.end(); ++it)
        it.value()->caption = v.value(it.key()).isNull() ? QString() : v.value(it.key()).toString().trimmed();
    if (v.value(QStringLiteral("ID")).isNull())
        Valores.value(QStringLiteral("ID"))->caption = QString();
    const QStringList marcas = MarcasFichaCovid(v);
    for (auto it = Marcas.begin(); it != Marcas.end(); ++it)
        it.value()->caption = marcas.contains(it.key()) ? QStringLiteral("X") : QString();
    Observacao->lines = QStringList{nOBS};
    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    modelosdoc::PreencheRodapeModelos(rodape_);
    setDataSet(nullptr);
    render();
}

void TFicha_Covid::Visualiza()
{
    Prepara();
    preview();
}

void TFicha_Covid::Imprime()
{
    Prepara();
    print();
}
