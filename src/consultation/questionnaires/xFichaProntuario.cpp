/*
 * Prints one filled sheet whose answers lie in a table belonging to its model.
 * ImprimeFichaProntuario takes the sheet from a dataset, sets the report's inputs and starts the
 * print or preview. On each preparation leSecoes reads the sheet row, has leCabecalho fill the
 * head, and turns the model's questions into ready lines grouped in secoes_. The print then walks
 * two cursors: secao_ moves over the sections for the detail band, and linha_ over the lines of
 * the current section for the sub-detail band.
 */
#include "consultation/questionnaires/xFichaProntuario.h"

#include <QAbstractButton>
#include <QLabel>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "data/xLeitoNoMomento.h"
#include "data/xNomeTabelaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

// Background of the odd line indexes in a section, which alternate with white.
const QColor Cinza(0xE2, 0xE2, 0xE2);

struct Opcoes {
    std::vector<QString> textos;
};

// Gives an answer its printed form by the type the database returned. Null becomes empty text,
// which the callers treat as unanswered.
QString textoDaColuna(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Tested apart from the switch because a registered type gets its id at run time and so cannot
    // be a case label.
    if (v.typeId() == qMetaTypeId<util::Currency>())
        return v.value<util::Currency>().toBrazilian(2);
    // Dates are written day first, so 5 March 2024 gives 05/03/2024. In these formats MM is the
    // month and mm the minutes.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: return v.toString();
    }
}

}  // namespace WS_UNIDADE
}  // namespace

// A table name cannot be a bound parameter, so leSecoes has to join the suffix into the SQL text.
// It is accepted only when the naming rule returns it unchanged behind "TAB_"; anything the rule
// would alter is refused, as are empty suffixes and those over 12 characters.
bool TFichaProntuario::SufixoValido(const QString& sufixo)
{
    return !sufixo.isEmpty() && sufixo.size() <= 12 && NomeTabelaModelo(sufixo) == QStringLiteral("TAB_") + sufixo;
}

// Builds the layout and the hooks only. The labels get their data when a preparation runs.
TFichaProntuario::TFichaProntuario()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    printIfEmpty = true;
    headerOnFirstPage = true;
    footerOnLastPage = true;

    auto* cab = addBand(report::BandType::PageHeader, 32);
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, 30, 20));
    Logo->stretch = true;
    Logo->keepRatio = true;
    Empresa = cab->addLabel({35, 0, 150, 6}, {});
    EnderecoEmpresa = cab->addLabel({35, 6, 150, 4}, {});
    CidadeEmpresa = cab->addLabel({35, 10, 150, 4}, {});
    TelefoneEmpresa = cab->addLabel({35, 14, 75, 4}, {});
    EmailEmpresa = cab->addLabel({110, 14, 80, 4}, {});
    CNPJEmpresa = cab->addLabel({35, 18, 150, 4}, {});
    w_Titulo = cab->addLabel({0, 24, 150, 7}, {});
    w_Titulo->name = QStringLiteral("w_Titulo");
    FichaNumero = cab->addLabel({150, 24, 40, 7}, {});
    FichaNumero->name = QStringLiteral("FichaNumero");

    // A child of the page header, so the patient's data belongs to the head and not to the
    // sections.
    ChildBand2 = cab->addChild(20);
    ChildBand2->name = QStringLiteral("ChildBand2");
    Prontuario = ChildBand2->addLabel({0, 0, 60, 5}, {});
    NomePaciente = ChildBand2->addLabel({60, 0, 130, 5}, {});
    NomeSocial = ChildBand2->addLabel({0, 5, 95, 5}, {});
    Mae = ChildBand2->addLabel({95, 5, 95, 5}, {});
    Nasc = ChildBand2->addLabel({0, 10, 45, 5}, {});
    Idade = ChildBand2->addLabel({45, 10, 60, 5}, {});
    Convenio = ChildBand2->addLabel({105, 10, 85, 5}, {});
    AlaLeito = ChildBand2->addLabel({0, 15, 190, 5}, {});
    AlaLeito->name = QStringLiteral("AlaLeito");

    Detalhe = addBand(report::BandType::Detail, 8);
    Detalhe->name = QStringLiteral("Detalhe");
    SecaoTitulo = Detalhe->addLabel({0, 1, 190, 6}, {});
    SecaoTitulo->name = QStringLiteral("SecaoTitulo");
    SecaoTitulo->font.setBold(true);

    // Tied to Detalhe: its lines belong to the section that band has just announced.
    SubDetalhe = addSubDetail(px(22), Detalhe);
    SubDetalhe->name = QStringLiteral("SubDetalhe");
    Linha = SubDetalhe->addLabel({1, 0.5, 188, 5}, {});
    Linha->name = QStringLiteral("Linha");
    Linha->wordWrap = true;
    Linha->autoStretch = true;

    auto* rodape = addBand(report::BandType::PageFooter, 26);
    rodape->name = QStringLiteral("Rodape");
    LabelData = rodape->addLabel({0, 0, 60, 5}, {});
    LabelHora = rodape->addLabel({60, 0, 40, 5}, {});
    Conselho = rodape->addLabel({100, 0, 90, 5}, {});
    NomeProfissional = rodape->addLabel({100, 5, 90, 5}, {});
    Funcao = rodape->addLabel({100, 10, 90, 5}, {});
    DataAlteracao = rodape->addLabel({0, 5, 60, 5}, {});
    HoraAlteracao = rodape->addLabel({60, 5, 40, 5}, {});
    rodape->add<report::SystemData>(QRectF(150, 18, 40, 5), report::SystemKind::PageNumber, QStringLiteral("Página: "));
    for (report::Label* l : {Conselho, NomeProfissional, Funcao, DataAlteracao, HoraAlteracao})
        l->name = l == Conselho ? QStringLiteral("Conselho")
                  : l == NomeProfissional ? QStringLiteral("NomeProfissional")
                  : l == Funcao ? QStringLiteral("Funcao")
                  : l == DataAlteracao ? QStringLiteral("DataAlteracao")
                                       : QStringLiteral("HoraAlteracao");

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    // With sections of 2, 0 and 3 lines it stops at index 0, then at 2, and then ends with secao_
    // at 3. The range tests in the band hooks cover the values -1 and 3.
    needData = [this](report::Report&) {
        // The next section that has a line to print: the others take no room.
        while (++secao_ < int(secoes_.size()))
            if (!secoes_[size_t(secao_)].linhas.isEmpty())
                return true;
        return false;
    };
    // Resets linha_ for each section, so its lines start from the first one. Without that, the
    // second section would begin where the previous one ended. The range test comes before any
    // indexing, so without a current section the band is not printed.
    Detalhe->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = secao_ >= 0 && secao_ < int(secoes_.size()) && !secoes_[size_t(secao_)].linhas.isEmpty();
        if (imprime)
            SecaoTitulo->caption = secoes_[size_t(secao_)].descricao;
        linha_ = -1;
    };
    // Looks one line ahead and moves linha_ only if that line exists. For two lines it goes from
    // -1 to 0 and 1, and the third call returns false with linha_ still at 1. The caption and the
    // colour are set here too, so they always belong to the accepted line.
    SubDetalhe->needData = [this](report::SubDetailBand&) {
        if (secao_ < 0 || secao_ >= int(secoes_.size()))
            return false;
        if (linha_ + 1 >= int(secoes_[size_t(secao_)].linhas.size()))
            return false;
        ++linha_;
        Linha->caption = secoes_[size_t(secao_)].linhas.at(linha_);
        // White first after each section, then grey, white ...
        SubDetalhe->color = linha_ % 2 == 0 ? QColor(Qt::white) : WS_UNIDADE::Cinza;
        return true;
    };
    SubDetalhe->printIfEmpty = false;
}

// Starts each preparation from nothing, so a preview followed by a print does not list the
// sections twice.
void TFichaProntuario::QuickRepBeforePrint()
{
    secao_ = -1;
    linha_ = -1;
    secoes_.clear();
    // The test is for null, not for empty: a null title keeps the caption set by
    // ImprimeFichaProntuario, while an empty one that is not null replaces it.
    if (const QString titulo = JanelaPrincipal().TituloTopo(); !titulo.isNull())
        w_Titulo->caption = titulo;
    LabelData->caption = QStringLiteral("Data: ") + wData;
    LabelHora->caption = QStringLiteral("Hora:") + wHora;
    FichaNumero->caption = QStringLiteral("Ficha nº ") + QString::number(iindice);
    leSecoes();
}

// The sheet row comes first because everything after it depends on it: CODIGOCPS for the head,
// USER1 for the author, DATAUSER2 for the change date and the PERG_ columns for the answers.
void TFichaProntuario::leSecoes()
{
    using namespace WS_UNIDADE;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* transacao = Dados->conexoes().TransFatura;
    // Must stay ahead of the line that builds the table name; a refused suffix ends the
    // preparation before any query runs.
    if (!SufixoValido(NomeTabela))
        throw db::DataError(QStringLiteral("Tabela da ficha inválida: ") + NomeTabela);
    const QString tabela = QStringLiteral("TAB_") + NomeTabela;

    // The sheet as column name and value. If the row does not exist the map stays empty, each
    // lookup gives a null value, and the sections end up without lines.
    QVariantMap folha;
    {
        db::Statement q(banco, transacao);
        // All columns are taken because the PERG_ ones are known only by question id, read further
        // down. The sheet key itself is still bound.
        q.setSql(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE INDICE = :INDICE"));
        q.param(QStringLiteral("INDICE")).setValue(iindice);
        q.execute();
        // Names are stored in upper case because the lookups below use upper case and the map's
        // keys are case-sensitive.
        if (q.next())
            for (size_t i = 0; i < q.columns().size(); ++i)
                folha.insert(q.columns()[i].name.toUpper(), q.value(int(i)));
        q.close();
    }
    leCabecalho(folha.value(QStringLiteral("CODIGOCPS")).toInt());

    // The author of the sheet, and its last change.
    {
        db::Statement q(banco, transacao);
        // The inner joins require the user to be linked to a professional and to a council type.
        // If either is missing there is no row, and the "Não Encontrado!" text is used.
        q.setSql(QStringLiteral("SELECT M.A_NOME, M.A_CREMEB, U.FUNCAO, M.TIPOCONSELHO, T.DESCRICAO\n"
                                "FROM MEDICOS M\n"
                                "INNER JOIN TISS12 T ON (T.CODIGO = M.TIPOCONSELHO)\n"
                                "INNER JOIN USUARIOS U ON (U.MEDICO = M.A_MEDICOS)\n"
                                "WHERE U.CODIGO = :USUARIO"));
        q.param(QStringLiteral("USUARIO")).setValue(folha.value(QStringLiteral("USER1")).toInt());
        q.execute();
        if (q.next()) {
            // Council first, then the registration: "COREN" and "123" give "COREN - 123".
            Conselho->caption = q.value(4).toString().trimmed() + QStringLiteral(" - ") + q.value(1).toString().trimmed();
            NomeProfissional->caption = q.value(0).toString();
            Funcao->caption = q.value(2).toString();
            q.close();
        } else {
            Conselho->caption = QStringLiteral("Profissional->");
            NomeProfissional->caption = QStringLiteral("Não Encontrado!");
            Funcao->caption.clear();
        }
    }
    // A sheet without a change date gives an invalid QDateTime, and both labels then show just
    // their prefix.
    const QDateTime alterada = folha.value(QStringLiteral("DATAUSER2")).toDateTime();
    DataAlteracao->caption = QStringLiteral("Data Alteração: ") +
                             (alterada.isValid() ? alterada.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    HoraAlteracao->caption = QStringLiteral("Hora Alteração: ") +
                             (alterada.isValid() ? alterada.toString(QStringLiteral("hh:mm")) : QString());

    // The groups are read in full and their statement is closed by the block before the queries
    // for each section begin. Only direct children of GrupoPai are taken; groups nested deeper are
    // not followed.
    std::vector<std::pair<int, QString>> grupos;
    {
        db::Statement q(banco, transacao);
        q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO, GRUPO_DESCRICAO FROM PRONTUARIO_GRUPO\n"
                                "WHERE ID_PRONT_GRUPO_PAI = :GRUPO ORDER BY GRUPO_ORDEM"));
        q.param(QStringLiteral("GRUPO")).setValue(GrupoPai);
        q.execute();
        while (q.next())
            grupos.emplace_back(q.value(0).toInt(), q.value(1).toString());
    }
    // A section is stored even when none of its questions gave a line, so Secoes() can hold empty
    // ones; needData passes over them.
    for (const auto& [grupo, descricao] : grupos) {
        SecaoImpressa s;
        s.descricao = descricao;
        db::Statement q(banco, transacao);
        q.setSql(QStringLiteral("SELECT ID_PRONT_PERG, PRONT_PERG_TIPO, PRONT_PERG_DESCRICAO FROM PRONTUARIO_PERGUNTA\n"
                                "WHERE PRONT_PERG_GRUPO = :GRUPO ORDER BY PRONT_PERG_ORDEM"));
        q.param(QStringLiteral("GRUPO")).setValue(grupo);
        q.execute();
        struct Pergunta {
            int id;
            QString tipo, texto;
        };
        // Collected before they are processed, because a question of type R runs a further query
        // for its options.
        std::vector<Pergunta> perguntas;
        while (q.next())
            perguntas.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString()});
        for (const Pergunta& p : perguntas) {
            // The answer to question 37 is in column PERG_37. If the table has no such column the
            // value is null, and none of the branches below adds a line.
            const QVariant valor = folha.value(QStringLiteral("PERG_") + QString::number(p.id));
            const QString texto = textoDaColuna(valor);
            // A question of type C prints its text alone, and only when the answer is "S"; any
            // other value leaves it out.
            if (p.tipo == QLatin1String("C")) {
                if (texto.trimmed() == QLatin1String("S"))
                    s.linhas << p.texto;
            } else if (p.tipo == QLatin1String("R")) {
                // Type R stores the choice as an odd number from 1 to 39. Null, text that is not a
                // number, even numbers and values outside the range count as no answer.
                const int n = valor.isNull() ? 0 : valor.toInt();
                if (n < 1 || n > 39 || n % 2 == 0)
                    continue;
                QStringList opcoes;
                db::Statement o(banco, transacao);
                // The order by ID_PRONT_RESP is essential: the stored number points to a position
                // in this list, so another order would print a different option.
                o.setSql(QStringLiteral("SELECT DISTINCT ID_PRONT_RESP, CAST(PRONT_RESPOSTA AS VARCHAR(400))\n"
                                        "FROM PRONTUARIO_RESPOSTA WHERE ID_PRONT_PERG = :P ORDER BY ID_PRONT_RESP"));
                o.param(QStringLiteral("P")).setValue(p.id);
                o.execute();
                while (o.next())
                    opcoes << o.value(1).toString();
                // Also protects the opcoes.last() below, which needs at least one element.
                if (opcoes.isEmpty())
                    continue;
                // Maps the odd numbers to positions counted from 1: 1 gives 1, 3 gives 2, 39 gives
                // 20. A position past the end takes the last option, so with three options a
                // stored 9 gives 5 and prints the third.
                const int k = (n + 1) / 2;
                s.linhas << p.texto + QStringLiteral(": ") + (k <= opcoes.size() ? opcoes.at(k - 1) : opcoes.last());
            } else if (!texto.trimmed().isEmpty()) {
                // Other types print the question and the answer. Blanks are trimmed only for the
                // test; the text prints as stored.
                s.linhas << p.texto + QStringLiteral(": ") + texto;
            }
        }
        secoes_.push_back(s);
    }
}

// Fills the company labels from the shared dataset and the patient labels from a query on
// codigocps.
void TFichaProntuario::leCabecalho(int codigocps)
{
    db::DataSet& empresa = *Dados->Empresas;
    // With no company record open the labels and the logo are left as they are, and the patient
    // part still runs.
    if (empresa.active() && !empresa.isEmpty()) {
        // A column the dataset lacks gives empty text, so the label shows only its prefix.
        auto campo = [&empresa](const char* nome) {
            const db::Field* f = empresa.findField(QString::fromLatin1(nome));
            return f ? f->asString() : QString();
        };
        Empresa->caption = campo("RAZAOSOCIAL");
        EnderecoEmpresa->caption = QStringLiteral("Endereço: ") + campo("ENDERECO");
        CidadeEmpresa->caption = QStringLiteral("Cidade..: ") + campo("CIDADE");
        TelefoneEmpresa->caption = QStringLiteral("Telefone: ") + campo("TELEFONE");
        EmailEmpresa->caption = QStringLiteral("E-mail..: ") + campo("EMAIL");
        CNPJEmpresa->caption = QStringLiteral("CNPJ: ") + campo("CNPJ");
        if (const db::Field* logo = empresa.findField(QStringLiteral("LOGO")); logo && !logo->isNull())
            Logo->loadFromData(logo->asBytes());
    }

    // The sheet's own attendance, read without moving the shared one.
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Statement q(banco, Dados->conexoes().TransFatura);
    // The left joins keep the attendance when its patient or its insurer is missing; those values
    // then come out empty.
    q.setSql(QStringLiteral("SELECT C.A_DATAFAT, C.A_HORA, P.A_NOME, P.APELIDO, P.MAE, P.NASC, V.A_NOME\n"
                            "FROM CPS1 C LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    // Stays invalid if the attendance is not found or has no date, and the bed lookup is then
    // skipped.
    QDateTime momento;
    Prontuario->caption = QStringLiteral("Prontuário ") + QString::number(codigocps);
    if (q.next()) {
        const QDate data = q.value(0).toDateTime().date();
        // Date and time lie in separate columns: A_DATAFAT of 05/03/2024 and A_HORA of 14:30 give
        // 05/03/2024 14:30. A null hour counts as midnight.
        const QTime hora = q.value(1).isNull() ? QTime(0, 0) : q.value(1).toDateTime().time();
        momento = QDateTime(data, hora);
        const QDate nascimento = q.value(5).toDateTime().date();
        NomePaciente->caption = QStringLiteral("Nome: ") + q.value(2).toString();
        NomeSocial->caption = QStringLiteral("Nome Social: ") + q.value(3).toString();
        Mae->caption = QStringLiteral("Mãe ") + q.value(4).toString();
        Nasc->caption = QStringLiteral("Nasc: ") + (nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        Idade->caption = QStringLiteral("Idade: ") + IdadeImpressao(data, nascimento);
        Convenio->caption = QStringLiteral("Convênio: ") + q.value(6).toString();
        q.close();
    }
    // The bed is looked up for the attendance's own moment, not for the time of printing. Without
    // a valid moment a default LeitoMomento supplies the text.
    const LeitoMomento leito = momento.isValid() ? LeitoNoMomento(banco, Dados->conexoes().TransFatura, codigocps, momento)
                                                 : LeitoMomento{};
    AlaLeito->caption = QStringLiteral("Ala/Leito: ") + leito.texto();
}

void ImprimeFichaProntuario(db::DataSet& tabela, const QString& titulo, int grupo, const QString& modelo, bool direto,
                            QAbstractButton* botao)
{
    if (!tabela.active() || tabela.isEmpty())
        return;
    if (botao)
        botao->setEnabled(false);
    // Its destructor enables the button again on every way out, including an exception such as the
    // DataError from leSecoes. A null button is allowed.
    struct Reativa {
        QAbstractButton* b;
        ~Reativa()
        {
            if (b)
                b->setEnabled(true);
        }
    } reativa{botao};
    // The inputs must be set before print() or preview(), because the preparation reads them from
    // these members. The object lives only until this function returns.
    TFichaProntuario ficha;
    ficha.title = titulo;
    ficha.w_Titulo->caption = titulo;
    ficha.GrupoPai = grupo;
    // Worked out from the model name here, and checked again by leSecoes before it reaches the
    // SQL.
    ficha.NomeTabela = SufixoTabelaModelo(modelo);
    ficha.iindice = tabela.field(QStringLiteral("INDICE")).asInteger();
    // The printed date and time are those of the sheet's creation stamp, not of the print. An
    // invalid value formats as empty text.
    const QDateTime criada = tabela.field(QStringLiteral("DATAUSER1")).asDateTime();
    ficha.wData = criada.toString(QStringLiteral("dd/MM/yyyy"));
    ficha.wHora = criada.toString(QStringLiteral("hh:mm"));
    if (direto)
        ficha.print();
    else
        ficha.preview();
}
