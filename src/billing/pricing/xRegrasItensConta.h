// The rules of the procedure items of an outpatient or emergency account (Dados.CPS2):
// defaults of a new item, the guards of a closed or locked account, the code's lookup in
// the plan's fee tables with the plan's, patient's and professional's restrictions, the
// value, the field checks, and the companion items added after a post.
//
// LigaRegrasItensConta attaches them to the data module's datasets (with TDados::Encadeia,
// after whatever is there) and registers the fee-table choice as TDados::BuscarTabela and
// TDados::checaTipoTabelaConv. The start-up calls it right after CriaDados; tests call it
// after creating the module. Whoever appends an item to Dados.CPS2, sets its group and then
// its CODIGOAMB, and posts, gets the item priced and the companions added.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "billing/pricing/xConsultasPreco.h"

class TDados;

namespace db {
class DataSet;
class Field;
}  // namespace db

void LigaRegrasItensConta(TDados& dados);
// The rules installed on `dados` (null before LigaRegrasItensConta).
class TRegrasItensConta;
TRegrasItensConta* RegrasItensConta(TDados& dados);

class TRegrasItensConta : public QObject {
    Q_OBJECT
public:
    explicit TRegrasItensConta(TDados& dados);
    ~TRegrasItensConta() override;

    // Dataset events.
    void CPS2BeforeEdit(db::DataSet& ds);     // also before insert
    void CPS2AfterInsert(db::DataSet& ds);
    void CPS2AfterEdit(db::DataSet& ds);
    void CPS2BeforePost(db::DataSet& ds);
    // What the post does to the item's own fields (the company's default professional, the
    // professional's restriction, the private account's disallowance), without writing or
    // locking anything: also for a repricing that writes the item itself.
    void AjustaParaGravar(db::DataSet& ds);
    void CPS2AfterPost(db::DataSet& ds);
    void CPS2BeforeDelete(db::DataSet& ds);   // also for CPS3
    void CPS2AfterDelete(db::DataSet& ds);    // also for CPS3 after delete and after post

    // Field checks.
    void CPS2CODIGOAMBValidate(db::Field& f);
    void CPS2A_MEDICOSValidate(db::Field& f);
    void CPS2QUANTIDADEValidate(db::Field& f);
    void CPS2DATAValidate(db::Field& f);
    void CPS2HORAValidate(db::Field& f);
    void CPS2ESPECIALIDADEValidate(db::Field& f);
    void CPS2GLOSAValidate(db::Field& f);
    void CPS2REPRESENTAValidate(db::Field& f);
    void CPS2SUSTIPOValidate(db::Field& f);

    // The value of one unit of a CBHPM procedure (size value and operational cost with
    // the plan's corrections) from the catalogue row found for the item being priced.
    util::Exact CalcValorCBH();
    util::Exact CalcValorCBH(const QString& codigo, const TLinha& servico);

    // True while an item's companions are being posted: the account's totals are summed
    // once, after the last of them, not after each.
    bool lancandoCompanheiros() const { return lancandoCompanheiros_; }

    // Notes the companion items (assistants, instrumentation and, with `porte`, the size
    // fee) that an item of the code and catalogue row calls for at the value.
    void anotaPendentes(const QString& codigo, const TLinha& servico, const util::Exact& valor, bool porte);

private:
    enum class TipoTabela { Procedimento, Taxa };

    // One code validation: what the lookup found, for the value computation.
    struct Busca {
        TLinha servico;              // the catalogue row used
        TLinha mista;                // the mixed-table row (MOEDAAMB, MOEDAEME)
        TipoTabela tipo = TipoTabela::Procedimento;
        bool tabelaProfissional = false;
        bool cbhpmMista = false;
    };

    // Steps of the code validation.
    void procuraServico(const QString& codigo, Busca& b);
    void verificaLimitesSUS(const QString& codigo, const Busca& b);
    void verificaPaciente(const Busca& b);
    void verificaRepetidos(const QString& codigo, const Busca& b);
    void aplicaRegrasConvenio(const QString& codigo);
    void aplicaRegrasEmergencia(const QString& codigo);
    void verificaRestricaoProfissional(const QString& codigo);
    void verificaPlanoProduto(const QString& codigo);

    // The value computation.
    int moedaDoItem(const QString& codigo, const Busca& b);
    double percentualVia();
    void calculaValor(const QString& codigo, const Busca& b);
    // One function per pricing scheme; calculaValor picks the scheme.
    struct Calculo;
    void valorPlanoFormula(Calculo& c);
    void valorConsultaDoPlano(Calculo& c);
    void valorPrecoFixo(Calculo& c);
    void valorTabelaTaxa(Calculo& c);
    void valorPorMoeda(Calculo& c);
    db::Field& campoPlano(const char* campo);
    db::Field& campoItem(const char* campo);
    void fixaItem(const util::Exact& aQuantida, int aCodMoe, util::Currency valor);
    util::Exact filmeDoItem(const Calculo& c);
    util::Exact valorMoedaOuRecusa(int moeda, const QDate& data, const QString& mensagem);
    [[noreturn]] void recusaCBHPMSemPorte(const char* coluna);
    void ajustaValor(const QString& codigo, const Busca& b);
    double fatorUrgencia(int tabela);
    util::Currency valorFilme(const QString& codigo);
    util::Exact valorMoeda(int moeda, const QDate& data, bool& existe);
    bool temPreco(const QString& codigo, util::Exact* quantia = nullptr);

    // Shared steps.
    void releAtendimento();
    void posicionaConvenio();
    bool faixaProfissional(int medico, const QString& codigo);
    void adicionaCompanheiro(const QString& codigo, int servico, int medico, util::Exact valor, const QString& tipoAto,
                             const QDate& data, const QVariant& hora);
    [[noreturn]] void recusa();
    int tipoAtendimento();

    TDados& d;
    TConsultasPreco sql_;
    Busca busca_;   // of the last accepted code (CalcValorCBH reads its row)
    // Working values of one value computation: the item's currency, the route
    // percentage and the after-hours factor (0 until a scheme sets it).
    int moeda_ = 0;
    double percentual_ = 100;
    double fator_ = 0;
    bool precoFixo_ = false;
    bool lancandoCompanheiros_ = false;
};
