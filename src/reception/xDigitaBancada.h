// The hand-over of an attendance's laboratory exams to the laboratory benches (the database
// procedure DIGITABANCADA), with typed arguments: the record's exam request and its bench
// labels both call it.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

namespace db {
class Database;
class Transaction;
}

namespace recepcao {

struct FaixaBancada {
    int atendimento = 0;
    int bancada1 = 1;
    int bancada2 = 100;
    QDate datainicio;             // an empty day is an open bound
    QDate datafim;
    QTime horainicio{0, 0};
    QTime horafim{23, 59, 59};
    int usuario = 1;
};

struct BancadaDoLaudo {
    int codigopac = 0;
    int codigocps = 0;
    int codlaudo = 0;             // the laboratory report header (CPSLAUDO1.CODIGOCPS)
    int bancada = 0;              // BANCADA.BANCADA_CODIGO
    QString bancadanome;          // BANCADA.BANCADA_DESCRICAO
};

// Runs the procedure on `tr` (the database's default transaction when null) and returns its
// rows, benches in code order. The caller commits.
std::vector<BancadaDoLaudo> DigitaBancada(db::Database& banco, const FaixaBancada& faixa,
                                          db::Transaction* tr = nullptr);

}  // namespace recepcao
