/*
 * Builds the shared header, footer and labels of the inpatient prints and sends the finished
 * reports to the preview, the printer, a PDF or a combined report. The constructors only lay out
 * empty controls; the Preenche methods and poeAtendimento put in the values, so they have to run
 * before each print. Those values come from the current rows of the shared datasets in Dados,
 * which posicionaAtendimento first moves to one attendance, its patient and its plan.
 * ControlesFicha links the two halves: labels are registered under a name and later filled by that
 * name. The impint readers turn closed or empty datasets into empty values, so a form prints
 * blanks there.
 */
#include "inpatient/admission/xConvencoesImpressao.h"

#include <QDir>

#include "core/xRotinasPDF.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Gives the column's display text, trimmed, or "" while there is no current company. The captions
// built from it then show only their fixed prefix, such as "CNPJ: ".
QString campoEmpresa(const char* coluna)
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    return e->field(QString::fromLatin1(coluna)).displayText().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

// Positions are in screen units and px() turns them into report units. `largura` arrives in report
// units already, so it is divided by px(1) before the left edge of the text is taken off.
CabecalhoEmpresaInternacao::CabecalhoEmpresaInternacao(report::Band& banda, qreal largura)
{
    using report::px;
    const QFont normal = report::font(QStringLiteral("Arial"), 8);
    const auto linha = [&](qreal y, qreal x, qreal w, const char* nome) {
        report::Label* l = banda.addLabel(QRectF(px(x), px(y), px(w), px(12)), QString());
        l->name = QString::fromLatin1(nome);
        l->font = normal;
        return l;
    };
    Logo = banda.add<report::Picture>(QRectF(0, 0, px(80), px(56)));
    Logo->name = QStringLiteral("LOGO");
    Logo->stretch = true;
    Logo->keepRatio = true;
    // The text column starts 6 units right of the 80 unit logo. With a width of 700 units, w is
    // 614, so CIDADE starts at 86 and CNPJ, in the second half, at 86 + 307 = 393.
    const qreal x = 86, w = largura / px(1) - x;
    RazaoSocial = linha(0, x, w, "RAZAOSOCIAL");
    RazaoSocial->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    Endereco = linha(16, x, w, "ENDERECO");
    Cidade = linha(28, x, w / 2, "CIDADE");
    CNPJ = linha(28, x + w / 2, w / 2, "CNPJ");
    Telefone = linha(40, x, w / 2, "TELEFONE");
    Email = linha(40, x + w / 2, w / 2, "EMAIL");
}

void CabecalhoEmpresaInternacao::Preenche()
{
    namespace d = WS_UNIDADE;
    RazaoSocial->caption = d::campoEmpresa("RAZAOSOCIAL");
    Endereco->caption = QStringLiteral("Endereço: ") + d::campoEmpresa("ENDERECO");
    Cidade->caption = QStringLiteral("Cidade..: ") + d::campoEmpresa("CIDADE");
    CNPJ->caption = QStringLiteral("CNPJ: ") + d::campoEmpresa("CNPJ");
    Telefone->caption = QStringLiteral("Telefone: ") + d::campoEmpresa("TELEFONE");
    Email->caption = QStringLiteral("E-mail..: ") + d::campoEmpresa("EMAIL");
    // Cleared before the test, so that a company without a logo does not print the one loaded for
    // an earlier print.
    Logo->clear();
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (e && e->active() && !e->isEmpty() && !e->field(QStringLiteral("LOGO")).isNull())
        Logo->loadFromData(e->field(QStringLiteral("LOGO")).value().toByteArray());
}

// A caption is registered for poe and busca only when it gets a name; without one its text stays
// as given here.
report::Label* ControlesFicha::rotulo(report::Band* banda, qreal x, qreal y, qreal w, const QString& texto,
                                     const char* nome)
{
    using report::px;
    report::Label* l = banda->addLabel(QRectF(px(x), px(y), px(w), px(13)), texto);
    l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    if (nome) {
        l->name = QString::fromLatin1(nome);
        valores_[l->name] = l;
    }
    return l;
}

// Creates the label empty and registers it. Names must be unique within a form: a second label of
// the same name takes the place of the first in the map, and poe no longer reaches the first.
report::Label* ControlesFicha::valor(report::Band* banda, qreal x, qreal y, qreal w, const char* nome)
{
    using report::px;
    report::Label* l = banda->addLabel(QRectF(px(x), px(y), px(w), px(13)), QString());
    l->name = QString::fromLatin1(nome);
    l->font = report::font(QStringLiteral("Arial"), 8);
    valores_[l->name] = l;
    return l;
}

// Uses find rather than the index operator, so asking for an unknown name adds no empty entry to
// the map.
report::Label* ControlesFicha::busca(const QString& nome) const
{
    const auto it = valores_.find(nome);
    return it == valores_.end() ? nullptr : it->second;
}

// A name the form does not have is ignored. This lets poeAtendimento offer its full set of values
// to every form, whichever labels that form created.
void ControlesFicha::poe(const char* nome, const QString& texto)
{
    if (report::Label* l = busca(QString::fromLatin1(nome)))
        l->caption = texto;
}

// The logo ends at 56 units and the title row starts at 66; the attendance row at 82 is 13 high
// and ends at 95, inside the band's 100. Only the title and captions get text here. DATASAIDA,
// HORASAIDA, CIDADEUF and CODIGOCPS stay blank until poe fills them by these names, as
// poeAtendimento does. The header object comes from new and is handed to the caller through
// `cabecalho`.
report::Band* CabecalhoAltaInternacao(report::Report& relatorio, ControlesFicha& c,
                                      CabecalhoEmpresaInternacao*& cabecalho, const QString& titulo,
                                      const QString& rotuloData, const QString& rotuloHora)
{
    using report::px;
    report::Band* topo = relatorio.addBand(report::BandType::PageHeader, px(100));
    cabecalho = new CabecalhoEmpresaInternacao(*topo, relatorio.page.contentWidth());
    c.valor(topo, 0, 66, 260, "TITULO")->caption = titulo;
    c.rotulo(topo, 270, 66, 74, rotuloData);
    c.valor(topo, 346, 66, 70, "DATASAIDA");
    c.rotulo(topo, 420, 66, 74, rotuloHora);
    c.valor(topo, 496, 66, 40, "HORASAIDA");
    c.valor(topo, 540, 66, 160, "CIDADEUF");
    c.rotulo(topo, 0, 82, 70, QStringLiteral("Atendimento"));
    c.valor(topo, 72, 82, 80, "CODIGOCPS");
    return topo;
}

// The nickname is used only when asked for and not blank; otherwise the result is A_NOME. Without
// a current user the footer's user label stays empty.
QString UsuarioDoRodape(bool apelido)
{
    db::DataSet* v = Dados ? Dados->Vendedor : nullptr;
    if (!v || !v->active() || v->isEmpty())
        return {};
    const QString nick = v->field(QStringLiteral("APELIDO")).asString().trimmed();
    return apelido && !nick.isEmpty() ? nick : v->field(QStringLiteral("A_NOME")).asString();
}

// Keeps a reference to the report, because Preenche reads its title later; the report must
// therefore outlive this object.
RodapeInternacao::RodapeInternacao(report::Report& relatorio, const QString& identificador, bool apelido)
    : apelido(apelido), relatorio_(relatorio), identificador_(identificador)
{
    using report::px;
    const QFont normal = report::font(QStringLiteral("Arial"), 7);
    Banda = relatorio.addBand(report::BandType::PageFooter, px(16));
    const qreal largura = relatorio.page.contentWidth();
    auto* pagina = Banda->add<report::SystemData>(QRectF(0, px(2), px(80), px(12)), report::SystemKind::PageNumber,
                                                  QStringLiteral("Página: "));
    pagina->font = normal;
    auto* data = Banda->add<report::SystemData>(QRectF(px(84), px(2), px(100), px(12)), report::SystemKind::Date,
                                                QStringLiteral("Data: "));
    data->font = normal;
    data->name = QStringLiteral("DataRodape");
    auto* hora = Banda->add<report::SystemData>(QRectF(px(188), px(2), px(100), px(12)), report::SystemKind::Time,
                                                QStringLiteral("Horário: "));
    hora->font = normal;
    hora->name = QStringLiteral("HoraRodape");
    Usuario = Banda->addLabel(QRectF(px(292), px(2), px(220), px(12)), QString());
    Usuario->name = QStringLiteral("UsuarioRodape");
    Usuario->font = normal;
    // Placed back from the content width and aligned right, so the document name ends at the right
    // edge on any page size.
    Identificador = Banda->addLabel(QRectF(largura - px(120), px(2), px(120), px(12)), QString());
    Identificador->font = report::font(QStringLiteral("Arial"), 5);
    Identificador->alignment = Qt::AlignRight;
}

// The title is read at each print, so one changed after construction still counts. When
// titleInWords gives nothing for it, the identifier goes through the same conversion, and the
// label stays blank if that is empty too.
void RodapeInternacao::Preenche()
{
    Usuario->caption = UsuarioDoRodape(apelido);
    const QString titulo = report::titleInWords(relatorio_.title);
    Identificador->caption = titulo.isEmpty() ? report::titleInWords(identificador_) : titulo;
}

void MostraImpressaoInternacao(report::Report& relatorio, bool direto)
{
    relatorio.previewMinimizeButton = false;
    if (direto)
        relatorio.print();
    else
        relatorio.preview();
}

// A composite request without a composite prints nothing. In the composite case the report is only
// added here, and printing is left to whoever holds the composite.
void EntregaPedidoInternacao(report::Report& relatorio, const PedidoImpressaoCPS& pedido)
{
    switch (pedido.saida) {
    case PedidoImpressaoCPS::Saida::Previa: MostraImpressaoInternacao(relatorio, false); break;
    case PedidoImpressaoCPS::Saida::Impressora: MostraImpressaoInternacao(relatorio, true); break;
    case PedidoImpressaoCPS::Saida::Pdf: ExportaPDF(relatorio, pedido.arquivoPdf); break;
    case PedidoImpressaoCPS::Saida::Composto:
        if (pedido.composto)
            pedido.composto->add(relatorio);
        break;
    }
}

// Takes ownership of the form and ignores a null one. The kept forms are dropped only while the
// composite lists none, since otherwise it would still refer to destroyed reports.
void RelatorioCombinadoProntuario::Adiciona(std::unique_ptr<report::Report> relatorio)
{
    if (!relatorio)
        return;
    // A new gathering starts with an empty list: the forms of the previous one go.
    if (composto.reports().empty())
        guardados_.clear();
    // The composite gets a reference to the report itself. Moving the unique_ptr into the list
    // afterwards does not move the report, so that reference stays valid.
    composto.add(*relatorio);
    guardados_.push_back(std::move(relatorio));
}

// Drops only the kept forms and leaves the composite as it is, so the composite must be emptied
// before this call.
void RelatorioCombinadoProntuario::Recomeca()
{
    guardados_.clear();
}

// Page 1 is part of every answer: 1, 0 or a negative page gives {1}, and 3 gives {1, 3}, without
// page 2.
std::vector<int> PaginasAssinadasInternacao(int pagina)
{
    if (pagina <= 1)
        return {1};
    return {1, pagina};
}

// Makes one call to the data module per page, with the CPF trimmed so that stray spaces do not
// make it look like another signer.
void AssinaPaginasInternacao(int prontuario, const QString& cpf, const std::vector<int>& paginas,
                             const QString& relatorio)
{
    // A row without a signer would be a page nobody can sign.
    if (!Dados || cpf.trimmed().isEmpty())
        return;
    for (int p : paginas)
        Dados->AssinaProntuario(prontuario, cpf.trimmed(), p, relatorio);
}

// With the folder "docs", attendance 57 and "alta.pdf" the result is
// "docs/prontuario_57/alta.pdf". mkpath also creates missing parent folders and accepts a folder
// that is already there, so later files of the same attendance join the first.
QString ArquivoDoProntuario(const SaidaProntuario& saida, int codigocps, const QString& arquivo)
{
    if (saida.pastaPdf.isEmpty())
        return {};
    const QString pasta = saida.pastaPdf + QStringLiteral("/prontuario_") + QString::number(codigocps);
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/') + arquivo;
}

// The order of the tests is the priority: a combined report wins over a PDF folder, and the
// preview is the last choice. Ownership passes to the combined report in the first case; in the
// others the form is destroyed once this call is over. Falhou stands for a null report or a PDF
// export that did not succeed.
DestinoProntuario EntregaImpressaoProntuario(std::unique_ptr<report::Report> relatorio, const SaidaProntuario& saida,
                                             int codigocps, const QString& arquivo)
{
    if (!relatorio)
        return DestinoProntuario::Falhou;
    if (saida.combinado) {
        saida.combinado->Adiciona(std::move(relatorio));
        return DestinoProntuario::Combinado;
    }
    if (!saida.pastaPdf.isEmpty())
        return ExportaPDF(*relatorio, ArquivoDoProntuario(saida, codigocps, arquivo)) ? DestinoProntuario::Pdf
                                                                                      : DestinoProntuario::Falhou;
    report::previewDocument(relatorio->render(), false);
    return DestinoProntuario::Previa;
}

namespace impint {

// Uses findField, whose null answer for an unknown column becomes "", so a caller can ask for a
// column the dataset may lack.
QString campo(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The empty QVariant returned without a row or column counts as null, which is what data() and
// hora() test for before they format.
QVariant valorDe(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f ? f->value() : QVariant();
}

QString data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Decides by the type of the value: a byte array is read as RTF whatever it holds. linhasDoTexto
// looks at the content instead.
QString textoDaColuna(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return richtext::plainTextOfRtf(v.toByteArray());
    return v.toString();
}

// Takes the value as RTF only when its first bytes after any blanks are the RTF opening, else as
// UTF-8 text. Splitting an empty text still gives one empty line, so the list is never empty.
QStringList linhasDoTexto(const QVariant& v)
{
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    const QString texto =
        bytes.trimmed().startsWith("{\\rtf") ? richtext::plainTextOfRtf(bytes) : QString::fromUtf8(bytes);
    return texto.split(QLatin1Char('\n'));
}

QString parametro(const char* nome)
{
    QString v;
    BuscaParametro(QString::fromLatin1(nome), v);
    return v.trimmed();
}

// Needs Dados and its Fatura connection, which it uses without a test. Keys of `params` are the
// names after the colon in the SQL, and keys of the result are the column names. Without a row the
// map is empty, and value() on it gives a null that callers turn into "".
QVariantMap linha(const QString& sql, const QVariantMap& params)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        st.param(it.key()).setValue(it.value());
    st.execute();
    QVariantMap r;
    if (st.next()) {
        const std::vector<db::ColumnInfo>& colunas = st.columns();
        for (std::size_t i = 0; i < colunas.size(); ++i)
            r.insert(colunas[i].name, st.value(int(i)));
        st.close();
    }
    return r;
}

// The shared attendance on `codigocps`, its patient and plan; false without it.
bool posicionaAtendimento(int codigocps)
{
    if (!Dados || !Dados->CPS1)
        return false;
    db::DataSet& cps1 = *Dados->CPS1;
    // The shared dataset is moved only when it is not already on this attendance.
    if (!cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        Dados->PosicionaNaChave(cps1, codigocps);
    // Tested again after the move: with no attendance row the patient and the plan are left where
    // they were.
    if (cps1.isEmpty())
        return false;
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    // The patient as stored now, not as the shared row last read him.
    if (Dados->Paciente->active() && !Dados->Paciente->isEmpty())
        Dados->Paciente->refresh();
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    // The plan is found by the attendance's CONVENIO; poeAtendimento and nomeProcedimento then
    // read the plan's current row.
    conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    return true;
}

// A column holding only spaces counts as missing, and so does having no current attendance. Call
// it before the print is built.
void exigeEspecialidade()
{
    if (campo(Dados->CPS1, "ESPECIALIDADE").trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é possivel a Impressão sem a Especialidade\r"
                                                      "Favor Preencher o Campo Especialidade"));
}

// Expects the attendance, patient and plan to be on matching rows already, as posicionaAtendimento
// leaves them. The name comes from the attendance, while the patient code and the birth date come
// from the patient's record.
void poeAtendimento(ControlesFicha& k)
{
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    db::DataSet* v = Dados->Convenio;
    const QVariant nasc = valorDe(p, "NASC");
    k.poe("CODIGOCPS", campo(c, "CODIGOCPS"));
    k.poe("A_NOME", campo(c, "A_NOME"));
    k.poe("CODIGOPAC", campo(p, "CODIGOPAC"));
    k.poe("NASC", data(nasc));
    // The age is counted at the admission date, not today, so a later reprint shows the same age.
    k.poe("IDADE", QString::number(IdadeAnos(valorDe(c, "A_DATAFAT").toDate(), nasc.toDate())));
    // These labels carry the same names as their columns, so one loop fills them; the others need
    // another name, a format or a lookup.
    for (const char* coluna : {"NATURALIDADE", "SEXO", "TELEFONE", "MAE", "SEGURADO", "IDENTIDADE", "TRABALHO"})
        k.poe(coluna, campo(p, coluna));
    for (const char* coluna : {"MATRICULA", "AUTORIZA", "A_GUIA", "A_CID"})
        k.poe(coluna, campo(c, coluna));
    k.poe("CONVENIO", campo(v, "A_NOME"));
    k.poe("CODCRED", campo(v, "CODCRED"));
    k.poe("CIDDESCR", descricaoCid(campo(c, "A_CID")));
    k.poe("A_DATAFAT", data(valorDe(c, "A_DATAFAT")));
    k.poe("A_HORA", hora(valorDe(c, "A_HORA")));
    k.poe("DATASAIDA", data(valorDe(c, "DATASAIDA")));
    k.poe("HORASAIDA", hora(valorDe(c, "HORASAIDA")));
    k.poe("CIDADEUF", campo(Dados->Empresas, "CIDADE").trimmed() + QLatin1Char('/') + campo(Dados->Empresas, "UF"));
    // The caption is part of the value here, so a patient without an old record number gets a
    // blank line instead of a caption with nothing after it.
    const QString antigo = campo(p, "PRONTUARIO").trimmed();
    k.poe("PRONTUARIO", antigo.isEmpty() ? QString() : QStringLiteral("Prontuário Antigo: ") + antigo);
}

QString hora(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("hh:mm"));
}

QString descricaoCid(const QString& cid)
{
    return linha(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"), {{"C", cid}})
        .value(QStringLiteral("DESCR"))
        .toString();
}

// A blank code returns at once and saves the query. Otherwise the code is trimmed before it is
// compared.
QString descricaoTiss(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    return linha(QStringLiteral("SELECT DESCRICAO FROM TISS114 WHERE CODIGO = :C"), {{"C", codigo.trimmed()}})
        .value(QStringLiteral("DESCRICAO"))
        .toString();
}

// The shared plan must be located first, since its TABHON and TABTAXA choose the fee tables. FIRST
// 1 keeps a single name when the code stands in both.
QString nomeProcedimento(const QString& codamb)
{
    db::DataSet* v = Dados->Convenio;
    return linha(QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :COD AND "
                                "(TABELA = :TABHON OR TABELA = :TABTAXA)"),
                 {{"COD", codamb}, {"TABHON", valorDe(v, "TABHON")}, {"TABTAXA", valorDe(v, "TABTAXA")}})
        .value(QStringLiteral("A_NOME"))
        .toString();
}

void preencheAvisoAlta(CabecalhoEmpresaInternacao& cabecalho, RodapeInternacao& rodape, ControlesFicha& k,
                       QString& ala, QString& leito)
{
    cabecalho.Preenche();
    rodape.Preenche();
    poeAtendimento(k);
    // Set at each print even when empty, so a form used again loses the line of an earlier plan. A
    // missing FROMCONVENIO reads as 0 and gives no line.
    k.poe("RECURSOPUBLICO", valorDe(Dados->Convenio, "FROMCONVENIO").toInt() == 10
                                ? QStringLiteral("Esta conta deverá ser paga com recursos públicos")
                                : QString());
    // The bed at the discharge moment: a move later that day does not count.
    leitoDaAlta(ala, leito);
}

// Without a discharge time the moment becomes 23:59:59 of the discharge date, so the bed held at
// the end of that day is taken. With 14:30 recorded, a move at 16:00 is left out.
void leitoDaAlta(QString& ala, QString& leito)
{
    db::DataSet* c = Dados->CPS1;
    const QVariant saida = valorDe(c, "DATASAIDA");
    const QVariant horaSaida = valorDe(c, "HORASAIDA");
    const QDateTime momento(saida.toDateTime().date(),
                            horaSaida.isNull() ? QTime(23, 59, 59) : horaSaida.toDateTime().time());
    const LeitoMomento l = LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura,
                                          valorDe(c, "CODIGOCPS").toInt(), momento);
    ala = l.encontrado ? l.nomeAla : QString();
    leito = l.encontrado ? l.nomeLeito : QStringLiteral("Leito de Observação");
}

// Reads the ward and bed written on the attendance row, not the ones at a given moment as
// leitoDaAlta does. Both outputs are overwritten, with "" for a code that finds no name.
void alaELeito(QString& ala, QString& leito)
{
    db::DataSet* c = Dados->CPS1;
    ala = linha(QStringLiteral("SELECT A_NOME FROM ALAS WHERE A_ALA = :A"), {{"A", valorDe(c, "A_ALA")}})
              .value(QStringLiteral("A_NOME"))
              .toString();
    leito = linha(QStringLiteral("SELECT A_NOME FROM LEITOS WHERE LEITO = :L"), {{"L", valorDe(c, "A_LEITO")}})
                .value(QStringLiteral("A_NOME"))
                .toString();
}

}  // namespace impint
