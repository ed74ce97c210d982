// The health-plan data module: one plan (CONVENIO) and its rule tables (fee values by
// size class, contacts, rules per code range, specialties, material prices, products,
// negotiated prices, price adjustments, guide numbers, services per accommodation, fee
// tables per period) with the change log. The rules every form editing them obeys sit in
// the datasets' events. One process-wide instance, made by its first user.
#pragma once

#include <QObject>
#include <QVariantMap>

class TDados;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

class TDadosConvenios : public QObject {
    Q_OBJECT
public:
    explicit TDadosConvenios(TDados& dados);
    ~TDadosConvenios() override;

    // The plan, one row: by default the newest one; AbreConvenio opens another.
    db::DataSet* Convenio = nullptr;
    db::DataSource* DataSource = nullptr;
    db::DataSource* DataSource1 = nullptr;
    // Detail datasets, following the current plan through its CONVENIO.
    db::DataSet* ConvPorte = nullptr;
    db::DataSet* Contatos = nullptr;
    db::DataSet* ServicoC = nullptr;
    db::DataSet* EspecialidadeC = nullptr;
    db::DataSet* PrecoM = nullptr;
    db::DataSet* PlanoSaude = nullptr;
    db::DataSet* Precos = nullptr;
    db::DataSet* ConvenioInflacao = nullptr;
    db::DataSet* ConvPlano = nullptr;
    db::DataSet* ConvServicos = nullptr;
    db::DataSet* Tabelas = nullptr;
    db::DataSource* xTabelas = nullptr;
    // Opened by their callers: one price row by INDICE; the guide numbers of a plan
    // (parameter CONVENIO); the change log; the newest snapshot (parameter codconvenio).
    db::DataSet* PrecoM2 = nullptr;
    db::DataSet* NumeraGuia = nullptr;
    db::DataSet* LogConvenio = nullptr;
    db::DataSet* XL_Convenio = nullptr;
    // Lookups: fee tables by kind and every currency.
    db::DataSet* TabelaTaxas = nullptr;
    db::DataSet* TabelaCBHPM = nullptr;
    db::DataSet* TabelaHonorario = nullptr;
    db::DataSet* ListaTabelas = nullptr;
    db::DataSet* MoedasTab = nullptr;

    // Closes the plan, aims it at `convenio` and opens it again.
    void AbreConvenio(int convenio);
    // Closes the plan and opens the newest one (its default).
    void AbreConvenioNovo();
    // Stores `w_NumRemessa` as the last batch number of the plan the main data module's
    // plan list stands on, and puts that list back on the same plan.
    void GravaRemessa(int w_NumRemessa);

    // The special right the material prices ask for.
    static QString DireitoMatMed() { return QStringLiteral("Cobranças Especiais MatMed"); }

private:
    void criaConvenio();
    void criaDetalhes();
    void criaPrecosMatMed();
    void criaConsultas();
    void ligaRegrasConvenio();
    void ligaRegrasDetalhes();
    void ligaRegrasPrecoM(db::DataSet& ds, bool principal);
    void ligaFlagsSN(db::DataSet& ds, std::initializer_list<const char*> campos, const QString& mensagem,
                     bool aviso, bool vazioRecusado);

    db::DataSet* detalhe(const char* nome, const QStringList& linhas, const char* tabela, const char* chave,
                         const char* gerador);
    // The lock of a plan that is not normal ("N"), for the locked detail datasets.
    void exigeConvenioNormal();
    void carimbos(db::DataSet& ds);
    void escreveLog(int convenio);

    TDados& dados_;
    bool editandoConvenio_ = false;   // the post under way stores a change, not a new plan
};

extern TDadosConvenios* DadosConvenios;
// The instance, made on first use.
TDadosConvenios& CriaDadosConvenios();
