// The sheet's datasets and its print start: what each run reads and composes before the
// first band prints.

#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/xVoltaEmpresa.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"

namespace {
namespace WS_UNIDADE {

// These lines replace a whole WHERE line of a query by its index, so the alias N and the parameter
// names must agree with the SELECT lines built in CriaDataSets.
const char* const SelecaoNotaMed = "WHERE N.A_NOTAMED = :A_NOTAMED";
const char* const SelecaoItens = "WHERE N.A_NOTAMED = :A_NOTAMED";
const char* const SelecaoParcela = "WHERE N.A_NOTAMED = :A_NOTAMED AND N.PARCELA = :PARCELA";

}  // namespace WS_UNIDADE
}  // namespace

// Only builds the queries and opens none, and it must run before the selection methods and
// InicioImpressao, which dereference the datasets. The key parameter is named :A_NOTAMED even
// where the column is PRESCRICAO, which lets ComporItens bind and open them through one helper.
void TFicha_Prescricao::CriaDataSets()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    const auto cria = [&](const QStringList& linhas) {
        auto ds = std::make_unique<db::DataSet>(banco, tr);
        ds->sql().setLines(linhas);
        return ds;
    };
    // M.A_NOME needs its alias because linhasDoConjunto keys a row by field name, and a second
    // A_NOME could overwrite the patient's. The joins are inner: a prescription lacking its
    // doctor, attendance or patient gives no row, and the sheet then has no body. The WHERE must
    // stay the last line, where SelecionaPrescricao writes it.
    NotaMed = cria({QStringLiteral("SELECT N.A_NOTAMED, N.PARACASA, N.DATAHORA, N.A_MEDICOS, N.CODIGOCPS, N.EVOLUCAO, "
                                   "N.REPOUSO, N.ISOLAMENTO, C.A_DATAFAT, C.CODIGOPAC, C.CONVENIO, P.A_NOME, P.NASC,"),
                    QStringLiteral("M.UFCREMEB, M.A_CREMEB, M.A_CPF, M.A_NOME AS A_NOME1, M.TITULOPRESC, N.USER1, "
                                   "N.USER2, N.HORAINICIO, N.DATAHORAVALIDADE, C.CODIGOPLA, N.INTERCORRENCIA, N.NUTRICAO"),
                    QStringLiteral("FROM NOTAMED N JOIN MEDICOS M ON (M.A_MEDICOS = N.A_MEDICOS)"),
                    QStringLiteral("JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
                    QString::fromLatin1(d::SelecaoNotaMed)});
    const auto itens = [&](const QString& tabela, const QString& ordem = QStringLiteral("N.SEQUENCIA")) {
        return cria({QStringLiteral("SELECT N.* FROM ") + tabela + QStringLiteral(" N"),
                     QStringLiteral("WHERE N.PRESCRICAO = :A_NOTAMED"), QStringLiteral("ORDER BY ") + ordem});
    };
    NotaMedDieta = itens(QStringLiteral("NOTAMEDDIETA"), QStringLiteral("N.CODIGO"));
    NotaMed5 = itens(QStringLiteral("NOTAMED5"));
    NotaMed4 = itens(QStringLiteral("NOTAMED4"));
    NotaMed9 = itens(QStringLiteral("NOTAMED9"));
    NotaMed10 = itens(QStringLiteral("NOTAMED10"));
    NotaMed8 = itens(QStringLiteral("NOTAMED8"));
    NotaMed6 = itens(QStringLiteral("NOTAMED6"));
    NotaMed12 = itens(QStringLiteral("NOTAMED12"));
    NotaMed13 = itens(QStringLiteral("NOTAMED13"));
    // The WHERE must stay at index 1, the line that SelecionaParcela, TodasParcelas and
    // ComporItens swap. The left join keeps rows whose kit is not in PACOTE1; their ANTIBIOTICO is
    // null and they get no antibiotic day count.
    NotaMed2 = cria({QStringLiteral("SELECT N.*, K.ANTIBIOTICO FROM NOTAMED2 N LEFT JOIN PACOTE1 K ON (K.PACOTE = N.A_KITS)"),
                     QString::fromLatin1(d::SelecaoItens),
                     QStringLiteral("ORDER BY N.PARCELA, N.ORDEM, N.SEQUENCIA")});
    NotaMed3 = cria({QStringLiteral("SELECT N.*, S.A_NOME FROM NOTAMED3 N LEFT JOIN SERVICOS S ON (S.CODIGOSERV = N.CODIGOSERV)"),
                     QString::fromLatin1(d::SelecaoItens), QStringLiteral("ORDER BY N.SEQUENCIA")});
    ExamesCPS6 = cria({QStringLiteral("SELECT E.CODIGOAMB, E.PROCEDIMENTO FROM CPS6 E"),
                       QStringLiteral("WHERE E.PRESCRICAO = :A_NOTAMED"), QStringLiteral("ORDER BY E.SEQUENCIA")});
}

// Needed before a run: InicioImpressao reopens NotaMed with the key bound here and takes from its
// row the number that all the item queries use.
void TFicha_Prescricao::SelecionaPrescricao(int a_notamed)
{
    namespace d = WS_UNIDADE;
    NotaMed->close();
    NotaMed->sql().setLine(NotaMed->sql().count() - 1, QString::fromLatin1(d::SelecaoNotaMed));
    NotaMed->param(QStringLiteral("A_NOTAMED")).setValue(a_notamed);
}

// Limits the medication rows to one part. The number is kept in parcela because ComporItens binds
// :PARCELA only when it opens NotaMed2; InicioImpressao also reads it to decide on the doctor's
// stamp.
void TFicha_Prescricao::SelecionaParcela(int p)
{
    namespace d = WS_UNIDADE;
    NotaMed2->close();
    NotaMed2->sql().setLine(1, QString::fromLatin1(d::SelecaoParcela));
    parcela = p;
}

// Zero means the whole prescription, which InicioImpressao treats like part 1 when it fills the
// stamp.
void TFicha_Prescricao::TodasParcelas()
{
    namespace d = WS_UNIDADE;
    NotaMed2->close();
    NotaMed2->sql().setLine(1, QString::fromLatin1(d::SelecaoItens));
    parcela = 0;
}

// InicioImpressao does not reset this flag, so it holds for later runs of the same object too.
void TFicha_Prescricao::DesativaExames()
{
    exameDesativado_ = true;
}

QStringList TFicha_Prescricao::LinhasLegenda() const
{
    return legenda_;
}

QStringList TFicha_Prescricao::Justificativas() const
{
    return justificativas_;
}

// Restaura runs on every way out, an exception included. As aoSair is declared after volta it is
// destroyed first, so the datasets are closed and the title is back before volta's destructor
// runs.
const report::Document& TFicha_Prescricao::Gera()
{
    impresso::VoltaEmpresa volta(dados_);
    struct AoSair {
        TFicha_Prescricao* ficha;
        ~AoSair() { ficha->Restaura(); }
    } aoSair{this};
    return render();
}

// By the time the preview opens, Gera has closed the datasets and restored the caller's title, so
// what is shown comes from the rendered document alone.
void TFicha_Prescricao::Visualiza()
{
    Gera();
    report::previewDocument(document(), previewMinimizeButton);
}

void TFicha_Prescricao::Imprime()
{
    Gera();
    // Through the workstation's own print route: a workstation that files its prints
    // gets the sheet in its folder rather than the refusal of a printer it does not have.
    report::printOnDefaultPrinter(document(), copies);
}

bool TFicha_Prescricao::ExportaPDF(const QString& arquivo)
{
    Gera();
    report::writePdf(document(), arquivo);
    return true;
}

// Putting the caller's title back matters beyond looks: InicioImpressao recognises the reduced
// form by that caption, and a second run would otherwise find the composed title and print the
// full body.
void TFicha_Prescricao::Restaura()
{
    for (db::DataSet* ds : {NotaMed.get(), NotaMedDieta.get(), NotaMed5.get(), NotaMed4.get(), NotaMed9.get(),
                            NotaMed10.get(), NotaMed8.get(), NotaMed6.get(), NotaMed12.get(), NotaMed2.get(),
                            NotaMed13.get(), NotaMed3.get(), ExamesCPS6.get()})
        ds->close();
    w_Titulo->caption = tituloDoChamador_;
}
