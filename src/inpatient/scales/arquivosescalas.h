// The scales data module: one read-only query per scale listing the stored results of
// an attendance, newest first, with the class of each row computed as it is read (and,
// for NEWS, the total and its colour). The chart and the prints read the classes here;
// nothing is written through it. One instance for the run, made at start-up.
#pragma once

#include <QObject>

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

class TDadosEscalas : public QObject {
    Q_OBJECT
public:
    explicit TDadosEscalas(QObject* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);

    db::DataSet* Glasgow;
    db::DataSet* Morse;
    db::DataSet* Braden;
    db::DataSet* News;
    db::DataSet* Bronco;
    db::DataSet* Flebite;
    db::DataSet* Infeccao;
    db::DataSet* Tev1;
    db::DataSet* Tev2;
    db::DataSource* xGlasGow;

    // Closes the query, sets the attendance and opens it.
    static void AbrePara(db::DataSet& consulta, int codigoCPS);

    void BradenCalcFields(db::DataSet& ds);
    void MorseCalcFields(db::DataSet& ds);
    void NewsCalcFields(db::DataSet& ds);
    void BroncoCalcFields(db::DataSet& ds);
    void FlebiteCalcFields(db::DataSet& ds);
    void InfeccaoCalcFields(db::DataSet& ds);
    void Tev1CalcFields(db::DataSet& ds);
    void Tev2CalcFields(db::DataSet& ds);

private:
    db::DataSet* consulta(const char* nome, const QString& tabela, const QString& condicao, const QString& ordem);
    db::Database* banco_;
    db::Transaction* transacao_;
};

extern TDadosEscalas* DadosEscalas;
// Made after the other data modules at start-up; gone at the end of the run.
void CriaDadosEscalas();
void DestroiDadosEscalas();
