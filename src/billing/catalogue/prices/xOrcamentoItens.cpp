// The budget's items: the pickers of each kind and the pricing on code, service and
// quantity. Procedures and materials are priced at the budget's date; every code,
// consultations included, counts its quantity.
#include <QDate>
#include <QDateTime>
#include <QLabel>

#include "billing/catalogue/prices/xOrcamento.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xConsultaKits.h"
#include "support/pharmacy/xConsultamatMed2.h"

namespace {

// The comparison is exact, so a code with a space around it does not count as a consultation.
// Codes that match take their price from CONVENIO and never reach VALORAMB_2020.
bool consultaDoOrcamento(const QString& codigo)
{
    return codigo == QLatin1String("00010014") || codigo == QLatin1String("10101012");
}

QString texto(db::DataSet& d, const char* campo) { return d.field(QString::fromLatin1(campo)).asString(); }

}  // namespace

// Gives the price of one unit; the callers multiply by QTDE. A consultation takes the plan's
// CONSULTA column, where the date plays no part, while any other code is priced by VALORAMB_2020
// for the budget's date.
double TOrcamento::valorProcedimento(const QString& codigo, int convenio, const QDate& data)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    if (consultaDoOrcamento(codigo))
        return db::scalar(banco, QStringLiteral("select coalesce(CONSULTA, 0) from CONVENIO where CONVENIO = :CONVENIO"),
                          {{QStringLiteral("CONVENIO"), convenio}}, tr)
            .toDouble();
    db::Statement s(banco, tr);
    // Each part has its own coalesce because in SQL a null operand makes the whole sum null: 80 +
    // null would lose the 80, here it stays 80.
    s.setSql(QStringLiteral("select coalesce(VALOR, 0) + coalesce(FILME, 0) + coalesce(AUX1, 0) + coalesce(AUX2, 0) + "
                            "coalesce(AUX3, 0) + coalesce(PORTE, 0) from VALORAMB_2020(:CODIGO, :CONVENIO, 'N', :DATA, 1, 0)"));
    s.param(QStringLiteral("CODIGO")).setValue(codigo);
    s.param(QStringLiteral("CONVENIO")).setValue(convenio);
    s.param(QStringLiteral("DATA")).setValue(QDateTime(data, QTime(0, 0)));
    s.execute();
    const double v = s.next() ? s.value(0).toDouble() : 0.0;
    s.close();
    return v;
}

double TOrcamento::valorMaterial(int codigoMM, const QDate& data)
{
    TFontePrecoMatMedDados fonte(*Dados);
    return PrecoMatMedConvenio(fonte, codigoMM, data).toDouble();
}

// Unit price of a kit under the plan. A sum over no rows is null in SQL, so a kit without priced
// rows comes out as 0.
double TOrcamento::ValorPacote(int pacote, int convenio)
{
    const QVariant v = Dados->ValorSQL(QStringLiteral("select sum(VALOR) from PACOTECONVENIO(:PACOTE, :CONVENIO)"),
                                       {{QStringLiteral("PACOTE"), pacote}, {QStringLiteral("CONVENIO"), convenio}});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Prices the item from its typed code. Only M and P are handled: a kit gets its VALOR in
// CODIGOSERVChange, since its price hangs on the package number there. A blank code leaves the
// item as it was.
void TOrcamento::CODIGOAMBChange(db::Field& f)
{
    if (precificando_ || f.asString().trimmed().isEmpty())
        return;
    MudaConvenioAtual();
    db::DataSet& item = *Orcamentoitem;
    const QString tipo = texto(item, "TIPO");
    const QDate data = Orcamento->field(QStringLiteral("DATA")).asDate();
    const int qtde = item.field(QStringLiteral("QTDE")).asInteger();
    const QString codigo = f.asString();
    precificando_ = true;
    // Clears the flag on every way out, exceptions included; were it left true, both change
    // handlers would return at once from then on. While it is set, the write to CODIGOSERV below
    // cannot start a second pricing through CODIGOSERVChange.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{precificando_};
    if (tipo == QLatin1String("M")) {
        // For a material the code is its CODIGOMM number. Text that is no number, such as "12a",
        // skips the query and leaves nome null, so it is refused just like an unknown number.
        bool ok = false;
        const int codigoMM = codigo.trimmed().toInt(&ok);
        const QVariant nome = ok ? Dados->ValorSQL(QStringLiteral("select A_NOME from MATMED where CODIGOMM = :CODIGOMM"),
                                                   {{QStringLiteral("CODIGOMM"), codigoMM}})
                                 : QVariant();
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Atenção! . \rMaterial/Medicamento não Cadastrado"));
        item.field(QStringLiteral("DESCRICAO")).setValue(nome.toString().left(70));
        item.field(QStringLiteral("CODIGOSERV")).setValue(codigoMM);
        // VALOR holds the total of the line, not the unit price: 3 units at 12.50 give 37.50.
        item.field(QStringLiteral("VALOR")).setValue(qtde * valorMaterial(codigoMM, data));
    } else if (tipo == QLatin1String("P")) {
        const int convenio = convenioDoOrcamento();
        item.field(QStringLiteral("VALOR")).setValue(qtde * valorProcedimento(codigo, convenio, data));
        db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // A code can exist in both of the plan's tables. The iif puts the TABHON row before the
        // TABTAXA one, and the lowest CODIGOSERV settles ties, so the same code leads to the same
        // service each time.
        s.setSql(QStringLiteral("select first 1 S.CODIGOSERV, substring(S.A_NOME from 1 for 70) from SERVICOS S "
                                "join CONVENIO C on (C.CONVENIO = :CONVENIO) "
                                "where S.A_CODAMB = :CODIGO and S.TABELA in (C.TABHON, C.TABTAXA) "
                                "order by iif(S.TABELA = C.TABHON, 0, 1), S.CODIGOSERV"));
        s.param(QStringLiteral("CONVENIO")).setValue(convenio);
        s.param(QStringLiteral("CODIGO")).setValue(codigo);
        s.execute();
        if (s.next()) {
            item.field(QStringLiteral("CODIGOSERV")).setValue(s.value(0));
            item.field(QStringLiteral("DESCRICAO")).setValue(s.value(1));
        }
        s.close();
    }
}

// Prices the item again from the service it already holds. For P the price comes from the text in
// CODIGOAMB, not from CODIGOSERV, so the code must be written before the service. M and K use
// CODIGOSERV itself, as material number or package number.
void TOrcamento::CODIGOSERVChange(db::Field&)
{
    if (precificando_)
        return;
    db::DataSet& item = *Orcamentoitem;
    if (item.field(QStringLiteral("CODIGOSERV")).isNull())
        return;
    MudaConvenioAtual();
    precificando_ = true;
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{precificando_};
    const QString tipo = texto(item, "TIPO");
    const QDate data = Orcamento->field(QStringLiteral("DATA")).asDate();
    const int qtde = item.field(QStringLiteral("QTDE")).asInteger();
    const int codigoServ = item.field(QStringLiteral("CODIGOSERV")).asInteger();
    const int convenio = convenioDoOrcamento();
    // Stays 0 for a TIPO other than P, M or K, and that 0 is written to VALOR.
    double valor = 0;
    if (tipo == QLatin1String("P"))
        valor = qtde * valorProcedimento(texto(item, "CODIGOAMB"), convenio, data);
    else if (tipo == QLatin1String("M"))
        valor = qtde * valorMaterial(codigoServ, data);
    else if (tipo == QLatin1String("K"))
        valor = qtde * ValorPacote(codigoServ, convenio);
    item.field(QStringLiteral("VALOR")).setValue(valor);
}

void TOrcamento::EscolheCodigo()
{
    db::DataSet& item = *Orcamentoitem;
    if (!item.active())
        return;
    // Fields can be written only in an editing state, so a browsed item is put into edit first; an
    // item already being inserted or edited keeps its state.
    if (item.state() == db::State::Browse)
        item.edit();
    const QString tipo = texto(item, "TIPO");
    if (tipo == QLatin1String("P")) {
        MudaConvenioAtual();
        TConsultaProc& p = *CriaConsultaProc(this);
        if (p.ShowModalParts() != 1)
            return;
        const int codigoServ = p.CodigoServ();
        // Code first, then service: CODIGOAMBChange looks up a service by code and may settle on
        // another one that shares it. Writing the picked CODIGOSERV and its name afterwards makes
        // the user's choice stand.
        item.field(QStringLiteral("CODIGOAMB")).setValue(p.CodigoAMB());
        item.field(QStringLiteral("CODIGOSERV")).setValue(codigoServ);
        item.field(QStringLiteral("DESCRICAO"))
            .setValue(Dados->ValorSQL(
                QStringLiteral("select substring(A_NOME from 1 for 70) from SERVICOS where CODIGOSERV = :C"),
                {{QStringLiteral("C"), codigoServ}}));
    } else if (tipo == QLatin1String("M")) {
        TConsultaMatMed2& m = *CriaConsultaMatMed2(this);
        if (m.ShowModalParts() != 1)
            return;
        const int codigoMM = m.CodigoMM();
        item.field(QStringLiteral("CODIGOSERV")).setValue(codigoMM);
        // Both fields carry the same number. Writing it as the code hands over to CODIGOAMBChange,
        // which checks the material, fills in its name and prices it, so no description is set
        // here.
        item.field(QStringLiteral("CODIGOAMB")).setValue(QString::number(codigoMM));
    } else if (tipo == QLatin1String("K")) {
        TConsultaKits& k = *CriaConsultaKits(this);
        k.Label3->setText(QStringLiteral("Kits"));
        k.CodConvenio = convenioDoOrcamento();
        if (k.ShowKits() != 1)
            return;
        const int pacote = k.Pacote();
        // CODIGOSERV still holds the previous value at this point, so the flag keeps the handlers
        // quiet while the code is written.
        precificando_ = true;
        item.field(QStringLiteral("CODIGOAMB")).setValue(ZerosEsquerda(pacote, 8));
        precificando_ = false;
        item.field(QStringLiteral("DESCRICAO"))
            .setValue(Dados->ValorSQL(QStringLiteral("select NOME from PACOTE1 where PACOTE = :P"),
                                      {{QStringLiteral("P"), pacote}})
                          .toString()
                          .left(70));
        // Written last and with the flag down again, because this change is what prices the kit:
        // CODIGOSERVChange sets QTDE times ValorPacote.
        item.field(QStringLiteral("CODIGOSERV")).setValue(pacote);
    }
}
