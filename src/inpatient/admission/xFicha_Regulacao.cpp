/*
 * Prints the regulation request, the record of REGULACAO whose key is in ID. The constructor
 * builds the page once and registers its value labels in Valores and its long texts in textos_,
 * both by name. Visualiza and Imprime each call Prepara, which reads the request, has Preenche put
 * the request, patient, company, diagnosis and author into those controls, and renders. The rows
 * are read by separate queries into maps, so the shared data sets are consulted for the current
 * company and user but not moved.
 */
#include "inpatient/admission/xFicha_Regulacao.h"

#include "core/xRotinasTexto.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRegrasRegulacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// Runs a query on the Fatura connection with the given named parameters and returns its first row,
// keyed by column name. The map is empty both when no row matches and when there is no connection,
// so callers cannot tell the two apart.
QVariantMap linha(const QString& sql, const QVariantMap& valores)
{
    QVariantMap r;
    if (!Dados || !Dados->conexoes().Fatura)
        return r;
    db::Statement st(*Dados->conexoes().Fatura);
    st.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    if (st.next()) {
        // Map keys are case-sensitive. The callers look columns up in capitals even where their
        // SQL writes them in mixed case, as with Descr and "DESCR", so the names reported here
        // have to be in capitals.
        for (const db::ColumnInfo& c : st.columns())
            r.insert(c.name, st.value(c.name));
        st.close();
    }
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

QString CodigoIbgeMunicipio(const QString& cidade, const QString& uf)
{
    // The name is brought to the form in which MUNNOMEX is compared: " Recife " becomes "RECIFE".
    // The state is merely trimmed and so is compared in the case it was given.
    const QString nome = TiraAcentos(cidade).trimmed().toUpper();
    // With either part blank no query is run. An unknown town also gives an empty string, because
    // the missing map entry converts to one.
    if (nome.isEmpty() || uf.trimmed().isEmpty())
        return {};
    return WS_UNIDADE::linha(
               QStringLiteral("SELECT CadMun.MUNCOD FROM CADMUN INNER JOIN CAduf Caduf ON (Cadmun.UFCOD=Caduf.UFCOD) "
                              "WHERE CadUf.UFSIGLA = :uf AND MUNNOMEX = :city"),
               {{QStringLiteral("uf"), uf.trimmed()}, {QStringLiteral("city"), nome}})
        .value(QStringLiteral("MUNCOD"))
        .toString();
}

// Builds the whole page without data. A name given to a label or memo here is the key by which
// Preenche finds it, so the two methods have to be changed together.
TFicha_Regulacao::TFicha_Regulacao()
{
    using report::px;
    title = QStringLiteral("FICHA DE REGULAÇÃO");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth() / px(1);
    const QFont titulo = report::font(QStringLiteral("Arial"), 7, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 9);

    // Creates a value label 14 high and registers it in Valores. Labels created directly with
    // addLabel are fixed text, or are kept in members of their own.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& nome) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(14)), QString());
        l->name = nome;
        l->font = normal;
        Valores.insert(nome, l);
        return l;
    };
    // A caption 11 high with its value right below, 25 units in all. The patient rows are
    // therefore 26 apart, and the last one, at 174, ends at 199 within the band's 200.
    const auto campo = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& legenda, const QString& nome) {
        b->addLabel(QRectF(px(x), px(y), px(w), px(11)), legenda)->font = titulo;
        return valor(b, x, y + 11, w, nome);
    };

    report::Band* topo = addBand(report::BandType::Title, px(96));
    valor(topo, 0, 0, largura, QStringLiteral("EMPRESA"))->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    valor(topo, 0, 16, largura, QStringLiteral("CNPJ"));
    valor(topo, 0, 30, largura, QStringLiteral("ENDERECOEMPRESA"));
    topo->addLabel(QRectF(0, px(48), px(300), px(18)), QStringLiteral("FICHA DE REGULAÇÃO"))->font =
        report::font(QStringLiteral("Arial"), 12, report::Bold);
    topo->addLabel(QRectF(px(400), px(48), px(70), px(18)), QStringLiteral("REGISTRO:"))->font = titulo;
    valor(topo, 472, 48, 100, QStringLiteral("ID"));
    topo->addLabel(QRectF(0, px(76), px(400), px(14)), QStringLiteral("Identificação do Estabelecimento de Saúde"))
        ->font = report::font(QStringLiteral("Arial"), 9, report::Bold);

    report::Band* id = addBand(report::BandType::Detail, px(200));
    campo(id, 0, 0, 400, QStringLiteral("Nome do Estabelecimento Solicitante"), QStringLiteral("ESTABELECIMENTO"));
    campo(id, 410, 0, 120, QStringLiteral("CNES"), QStringLiteral("CNES"));
    id->addLabel(QRectF(0, px(28), px(300), px(14)), QStringLiteral("Identificação do Paciente"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    campo(id, 0, 44, 380, QStringLiteral("Nome do Paciente"), QStringLiteral("A_NOME"));
    campo(id, 390, 44, 80, QStringLiteral("Atendimento"), QStringLiteral("CODIGOCPS"));
    campo(id, 480, 44, 80, QStringLiteral("Núm. Prontuário"), QStringLiteral("CODIGOPAC"));
    campo(id, 0, 70, 130, QStringLiteral("Carteira Nacional de Saúde"), QStringLiteral("CNS"));
    campo(id, 140, 70, 70, QStringLiteral("Data de Nasc"), QStringLiteral("NASC"));
    campo(id, 220, 70, 80, QStringLiteral("Sexo"), QStringLiteral("SEXO"));
    campo(id, 310, 70, 120, QStringLiteral("Raça/cor"), QStringLiteral("RACA"));
    campo(id, 440, 70, 110, QStringLiteral("Telefone de Contato"), QStringLiteral("TELEFONE"));
    campo(id, 0, 96, 220, QStringLiteral("Nome da Mãe"), QStringLiteral("MAE"));
    campo(id, 230, 96, 220, QStringLiteral("Nome do Responsável"), QStringLiteral("SEGURADO"));
    campo(id, 460, 96, 100, QStringLiteral("Telefone Celular"), QStringLiteral("CELULAR"));
    campo(id, 0, 122, 420, QStringLiteral("Endereço Residencial (Rua, Av etc)"), QStringLiteral("ENDERECO"));
    campo(id, 430, 122, 120, QStringLiteral("Identidade"), QStringLiteral("IDENTIDADE"));
    campo(id, 0, 148, 90, QStringLiteral("CPF"), QStringLiteral("CPF"));
    campo(id, 95, 148, 130, QStringLiteral("Municipio de Referência"), QStringLiteral("CIDADE"));
    campo(id, 230, 148, 100, QStringLiteral("Cód. IBGE do Município"), QStringLiteral("IBGE"));
    campo(id, 335, 148, 25, QStringLiteral("UF"), QStringLiteral("UF"));
    campo(id, 365, 148, 70, QStringLiteral("CEP"), QStringLiteral("CEP"));
    campo(id, 440, 148, 120, QStringLiteral("Naturalidade"), QStringLiteral("NATURALIDADE"));
    campo(id, 0, 174, 90, QStringLiteral("Solicitado em"), QStringLiteral("DATAPRIMEIRO_ATENDIMENTO"));
    campo(id, 100, 174, 90, QStringLiteral("Regulado em"), QStringLiteral("DATA_REGULADO"));
    campo(id, 200, 174, 60, QStringLiteral("às "), QStringLiteral("HORA_REGULACAO"));
    campo(id, 270, 174, 120, QStringLiteral("Ambulância"), QStringLiteral("AMBULANCIA"));

    // Adds a section as two child bands, a heading and then a body with a memo. The memo is
    // registered under the name of the REGULACAO column it shows, so a new long text needs just
    // one more call here. The body band is returned.
    const auto secao = [&](const QString& legenda, const QString& coluna) {
        report::Band* cab = id->addChild(px(16));
        cab->addLabel(QRectF(0, px(2), px(400), px(13)), legenda)->font =
            report::font(QStringLiteral("Arial"), 9, report::Bold);
        report::Band* corpo = id->addChild(px(16));
        auto* m = corpo->add<report::Memo>(QRectF(0, 0, px(largura), px(14)));
        // Lets the memo grow with its text; the 14 units above are just its starting height.
        m->autoStretch = true;
        m->font = normal;
        m->name = coluna;
        textos_.insert(coluna, m);
        return corpo;
    };
    secao(QStringLiteral("Queixa / Problema / HMA"), QStringLiteral("QUEIXAPACIENTE"));
    secao(QStringLiteral("Evolução"), QStringLiteral("EVOLUCAOPACIENTE"));
    // The vital signs are a child band so that they keep their place between two sections. Each
    // field starts at 2 and takes 25, ending at 27 of the 28 units.
    report::Band* vitais = id->addChild(px(28));
    campo(vitais, 0, 2, 70, QStringLiteral("Freq. Cardiaca (FC)"), QStringLiteral("FC"));
    campo(vitais, 72, 2, 80, QStringLiteral("Freq. Respiratória (FR)"), QStringLiteral("FR"));
    campo(vitais, 154, 2, 75, QStringLiteral("Pressão Arterial (PA)"), QStringLiteral("PA"));
    campo(vitais, 231, 2, 60, QStringLiteral("Saturação O2"), QStringLiteral("SAT"));
    campo(vitais, 293, 2, 65, QStringLiteral("Glicemia (HGT)"), QStringLiteral("HGT"));
    campo(vitais, 360, 2, 60, QStringLiteral("Temperatura"), QStringLiteral("TEMP"));
    campo(vitais, 422, 2, 50, QStringLiteral("GlasGow"), QStringLiteral("ESCALA_GLASGOW"));
    campo(vitais, 474, 2, 60, QStringLiteral("Peso (Kg)"), QStringLiteral("PESO"));
    secao(QStringLiteral("Exame Físico"), QStringLiteral("EXAMEFISICO"));
    secao(QStringLiteral("Exames de Laboratório"), QStringLiteral("EXAMES"));
    secao(QStringLiteral("Exames de Imagens"), QStringLiteral("EXAMESIMAGEM"));
    report::Band* diag = secao(QStringLiteral("Diagnóstico"), QStringLiteral("DIAGNOSTICO"));
    (void)diag;
    // Finds the heading of the Diagnóstico section, to put the code and its description on the
    // same line. secao adds the heading and then the body, so right after that call the heading is
    // the last but one: 13 children exist and this is index 11. A section inserted between the two
    // statements would move the code to the wrong heading.
    report::Band* cid = id->children().at(id->children().size() - 2);
    cid->addLabel(QRectF(px(120), px(2), px(30), px(13)), QStringLiteral("CID"))->font = titulo;
    valor(cid, 150, 2, 50, QStringLiteral("CID"));
    valor(cid, 205, 2, 350, QStringLiteral("CIDDESCRICAO"));
    secao(QStringLiteral("Medicações em Uso"), QStringLiteral("MEDICAOUSO"));
    secao(QStringLiteral("Plano Terapeutico / Conduta"), QStringLiteral("PLANOTERAPEUTICO"));
    secao(QStringLiteral("Motivo da Solicitação"), QStringLiteral("MOTIVOSOLICITACAO"));

    report::Band* resumo = addBand(report::BandType::Summary, px(100));
    Assinatura = resumo->add<report::Picture>(QRectF(px(180), px(4), px(200), px(60)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Disabled until Preenche has loaded a signature for the author.
    Assinatura->enabled = false;
    Profissional = resumo->addLabel(QRectF(0, px(66), px(largura), px(14)), QString());
    Profissional->name = QStringLiteral("Profissional");
    Profissional->alignment = Qt::AlignHCenter;
    Conselho = resumo->addLabel(QRectF(0, px(80), px(largura), px(14)), QString());
    Conselho->name = QStringLiteral("Conselho");
    Conselho->alignment = Qt::AlignHCenter;

    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->addLabel(QRectF(0, px(2), px(45), px(14)), QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(px(45), px(2), px(60), px(14)), report::SystemKind::Time);
    rodape->addLabel(QRectF(px(110), px(2), px(30), px(14)), QStringLiteral("Data: "));
    rodape->add<report::SystemData>(QRectF(px(140), px(2), px(70), px(14)), report::SystemKind::Date);
    rodape->addLabel(QRectF(px(215), px(2), px(45), px(14)), QStringLiteral("Página:"));
    rodape->add<report::SystemData>(QRectF(px(260), px(2), px(30), px(14)), report::SystemKind::PageNumber);
    // Made with valor, although it is in the footer, so that it is registered and filled with the
    // other values.
    valor(rodape, 300, 2, 180, QStringLiteral("USUARIO"));
    rodape->addLabel(QRectF(px(485), px(2), px(90), px(14)), QStringLiteral("Ficha_Regulacao"));
}

TFicha_Regulacao::~TFicha_Regulacao() = default;

// ID has to be set beforehand. False means that no request was read, and then neither the labels
// nor the rendered document are touched; true means that the document is ready to show or print.
bool TFicha_Regulacao::Prepara()
{
    const QVariantMap pedido = WS_UNIDADE::linha(QStringLiteral("SELECT * FROM REGULACAO WHERE ID = :ID"),
                                                               {{QStringLiteral("ID"), ID}});
    if (pedido.isEmpty())
        return false;
    Preenche(pedido);
    // The values are already in the labels and memos, so the report is rendered without a data set
    // behind it.
    setDataSet(nullptr);
    render();
    return true;
}

// Fills the page from the request's row and from what that row leads to: CODIGOCPS gives the
// patient and the plan's company, CID the description, and USER1 the author. A lookup that finds
// nothing leaves an empty map and blank values, not an error.
void TFicha_Regulacao::Preenche(const QVariantMap& pedido)
{
    namespace d = WS_UNIDADE;
    // The same object can be filled more than once. USUARIO, for one, is set below under a
    // condition and would otherwise keep the name from the previous print.
    for (report::Label* l : std::as_const(Valores))
        l->caption.clear();
    // The entry is used without a check, and the operator inserts a null pointer for an unknown
    // name. A name passed here must therefore have been created with valor or campo in the
    // constructor.
    const auto poe = [this](const char* nome, const QString& v) { Valores[QString::fromLatin1(nome)]->caption = v; };
    // A null date gives an empty text.
    const auto data = [](const QVariant& v, const char* formato) {
        return v.isNull() ? QString() : v.toDateTime().toString(QString::fromLatin1(formato));
    };
    // The memo's key is also the column name, so the sections are filled without being listed
    // again.
    for (auto it = textos_.begin(); it != textos_.end(); ++it)
        it.value()->lines = QStringList{impint::textoDaColuna(pedido.value(it.key()))};
    for (const char* c : {"FC", "FR", "PA", "SAT", "HGT", "TEMP", "ESCALA_GLASGOW", "CODIGOCPS"})
        poe(c, impint::textoDaColuna(pedido.value(QString::fromLatin1(c))));
    poe("ID", pedido.value(QStringLiteral("ID")).toString());
    const QVariant peso = pedido.value(QStringLiteral("PESO"));
    // A null weight stays blank, so that it does not print as zero. Otherwise it has three
    // decimals and a comma: 72.5 becomes "72,500". The number is written without thousands
    // separators, so the one point replaced is the decimal one.
    poe("PESO", peso.isNull() ? QString() : QString::number(NumeroRegulacao(peso), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')));
    poe("DATAPRIMEIRO_ATENDIMENTO", data(pedido.value(QStringLiteral("DATAPRIMEIRO_ATENDIMENTO")), "dd/MM/yyyy"));
    poe("DATA_REGULADO", data(pedido.value(QStringLiteral("DATA_REGULADO")), "dd/MM/yyyy"));
    const QVariant hora = pedido.value(QStringLiteral("HORA_REGULACAO"));
    poe("HORA_REGULACAO", hora.isNull() ? QString() : hora.toTime().toString(QStringLiteral("hh:mm")));
    poe("AMBULANCIA", TextoAmbulancia(pedido.value(QStringLiteral("AMBULANCIA")).toString()));

    // The patient, the plan and its company through the request's own attendance.
    const QVariantMap p = d::linha(
        QStringLiteral("SELECT P.*, C1.CONVENIO AS PLANO_CPS, CV.EMPRESA AS EMPRESA_PLANO FROM CPS1 C1 "
                       "INNER JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC) "
                       "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C1.CONVENIO) WHERE C1.CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), pedido.value(QStringLiteral("CODIGOCPS"))}});
    // Reads a patient column as trimmed text. If the attendance was not found the map is empty and
    // this gives an empty string for each column.
    const auto pac = [&p](const char* c) { return p.value(QString::fromLatin1(c)).toString().trimmed(); };
    for (const char* c : {"A_NOME", "CODIGOPAC", "TELEFONE", "MAE", "SEGURADO", "CELULAR", "IDENTIDADE", "CIDADE", "UF",
                          "CEP", "NATURALIDADE"})
        poe(c, pac(c));
    poe("CPF", pac("A_CPF"));
    // CARTAO has priority; MATRICULA is used when it is blank.
    poe("CNS", pac("CARTAO").isEmpty() ? pac("MATRICULA") : pac("CARTAO"));
    poe("NASC", data(p.value(QStringLiteral("NASC")), "dd/MM/yyyy"));
    // Anything other than a capital "M" or "F" prints blank.
    poe("SEXO", pac("SEXO") == QLatin1String("M")   ? QStringLiteral("Masculino")
                : pac("SEXO") == QLatin1String("F") ? QStringLiteral("Feminino")
                                                    : QString());
    // An empty result is printed as an explicit "Sem Definição", unlike the other patient fields,
    // which stay blank.
    const QString raca = TextoRacaCor(pac("COR"));
    poe("RACA", raca.isEmpty() ? QStringLiteral("Sem Definição") : raca);
    poe("ENDERECO", QStringList{pac("ENDERECO"), pac("NUMERO"), pac("BAIRRO")}.join(QStringLiteral(", ")));
    // The code is not read from the patient's row but looked up by town and state, at the cost of
    // one more query per print.
    poe("IBGE", CodigoIbgeMunicipio(pac("CIDADE"), pac("UF")));

    // The plan's company when the plan names one, else the current company; read for
    // the print alone, so the shared company record is never moved.
    const QString colunasEmpresa = QStringLiteral("SELECT RAZAOSOCIAL, CNES, CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, "
                                                  "TELEFONE FROM EMPRESAS WHERE CODIGO = :CODIGO");
    QVariantMap empresa;
    if (!p.value(QStringLiteral("EMPRESA_PLANO")).isNull())
        empresa = d::linha(colunasEmpresa, {{QStringLiteral("CODIGO"), p.value(QStringLiteral("EMPRESA_PLANO"))}});
    // The test is on the row found, not on the plan's code, so the current company also serves
    // when the plan names a company that EMPRESAS does not have. The data set is checked for being
    // open and having a row before its field is read.
    if (empresa.isEmpty() && Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        empresa = d::linha(colunasEmpresa,
                           {{QStringLiteral("CODIGO"), Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger()}});
    const auto emp = [&empresa](const char* c) { return empresa.value(QString::fromLatin1(c)).toString(); };
    poe("EMPRESA", emp("RAZAOSOCIAL"));
    poe("ESTABELECIMENTO", emp("RAZAOSOCIAL"));
    poe("CNES", emp("CNES"));
    // The prefix is part of the value, so a company without the number prints nothing here instead
    // of a bare "CNPJ: ".
    poe("CNPJ", emp("CNPJ").isEmpty() ? QString() : QStringLiteral("CNPJ: ") + emp("CNPJ"));
    // The six values go in through a single arg call, which replaces the markers in one pass; a
    // percent sign inside an address is not taken for a marker. The text begins, for example, "Rua
    // A, 10, Centro - Recife/PE".
    poe("ENDERECOEMPRESA", QStringLiteral("%1, %2, %3 - %4/%5  Tel - %6")
                               .arg(emp("ENDERECO").trimmed(), emp("NUMERO").trimmed(), emp("BAIRRO").trimmed(),
                                    emp("CIDADE").trimmed(), emp("UF"), emp("TELEFONE")));
    // This is the user in the shared Vendedor record at the time of printing, who may differ from
    // USER1, the author who signs below.
    if (Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty())
        poe("USUARIO", Dados->Vendedor->field(QStringLiteral("A_NOME")).asString());

    // The diagnosis' description.
    const QString cid = pedido.value(QStringLiteral("CID")).toString().trimmed().toUpper();
    // Trimmed and in capitals to match the UPPER in the query: " j18 " is printed and searched as
    // "J18".
    poe("CID", cid);
    const QVariantMap descricao = d::linha(QStringLiteral("SELECT Descr, Descricao FROM cid WHERE UPPER(cid10) = :cid"),
                                           {{QStringLiteral("cid"), cid}});
    const QString longa = descricao.value(QStringLiteral("DESCRICAO")).toString();
    // The long description is preferred and the short one fills in when it is empty. An unknown
    // code leaves both empty and prints without a description.
    poe("CIDDESCRICAO", longa.isEmpty() ? descricao.value(QStringLiteral("DESCR")).toString() : longa);

    // The author: the professional linked to the user, or the user's name alone.
    Profissional->caption.clear();
    // The author's controls are not in Valores, so the clearing loop at the top does not reach
    // them. They are reset before the lookup because the branch without a professional returns
    // early and would leave the previous author's council and signature on the page.
    Conselho->caption.clear();
    Assinatura->clear();
    Assinatura->enabled = false;
    const QVariant user1 = pedido.value(QStringLiteral("USER1"));
    // The inner join gives no row for a user who is not linked to a professional, and that empty
    // map selects the branch below.
    const QVariantMap m = d::linha(
        QStringLiteral("SELECT M.A_MEDICOS, M.A_NOME, M.A_CREMEB, M.UFCREMEB, M.TIPOCONSELHO FROM USUARIOS U "
                       "INNER JOIN MEDICOS M ON (M.A_MEDICOS=U.MEDICO) WHERE U.CODIGO = :user1"),
        {{QStringLiteral("user1"), user1}});
    // Without a linked professional the sheet carries the user's name alone; the return skips both
    // the council line and the signature.
    if (m.isEmpty()) {
        Profissional->caption = d::linha(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), user1}})
                                    .value(QStringLiteral("A_NOME"))
                                    .toString();
        return;
    }
    Profissional->caption = m.value(QStringLiteral("A_NOME")).toString();
    const QString conselho = m.value(QStringLiteral("TIPOCONSELHO")).toString().trimmed();
    // A blank council type is printed as "CRM": with number 1234 and state "PE" the line reads
    // "CRM: 1234 / PE".
    Conselho->caption = QStringLiteral("%1: %2 / %3")
                            .arg(conselho.isEmpty() ? QStringLiteral("CRM") : conselho,
                                 m.value(QStringLiteral("A_CREMEB")).toString(),
                                 m.value(QStringLiteral("UFCREMEB")).toString());
    if (SGBD && SGBD->Imagens) {
        // The images are on a connection and transaction of their own, so linha, which is tied to
        // Fatura, cannot be used for this query.
        db::Statement img(*SGBD->Imagens, SGBD->TransImagens);
        img.setSql(QStringLiteral("select IMAGEM from imagens where tipo = :tipo and nome = UPPER( :nome )"));
        // The owner's key is the word "medicos" joined to the professional's code: code 15 is
        // searched as "medicos15".
        img.param(QStringLiteral("tipo")).setValue(QStringLiteral("medicos") + m.value(QStringLiteral("A_MEDICOS")).toString());
        img.param(QStringLiteral("nome")).setValue(QStringLiteral("ASSINATURA"));
        img.execute();
        if (img.next()) {
            // The picture is enabled by the result of loading, so bytes that cannot be read as an
            // image leave it disabled.
            Assinatura->enabled = Assinatura->loadFromData(img.value(0).toByteArray());
            img.close();
        }
    }
}

void TFicha_Regulacao::Visualiza()
{
    // The request is read again at each call, so the preview shows its present state. If it is not
    // found, no window opens.
    if (Prepara())
        report::previewDocument(document(), false);
}

void TFicha_Regulacao::Imprime()
{
    // Prepares the document itself and does not depend on an earlier preview; nothing is printed
    // when the request is not found.
    if (Prepara())
        print();
}
