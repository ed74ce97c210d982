-- Measurement types of the patient control sheet; RESUMO is the column name under which
-- a monitor's file labels the type.
CREATE TABLE CONTROLEPAC (
    DESCRICAO VARCHAR(50) NOT NULL,
    RESUMO VARCHAR(10),
    CONSTRAINT PK_CONTROLEPAC PRIMARY KEY (DESCRICAO)
);
