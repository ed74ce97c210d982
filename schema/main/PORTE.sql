-- Value of each CBHPM size class of the fee tables ("UCO" is the operational-cost unit);
-- ANO names the edition of the standard table the value belongs to.
CREATE TABLE PORTE (
    PORTE VARCHAR(3) NOT NULL,
    VALOR DOUBLE PRECISION,
    ANO INTEGER,
    CONSTRAINT PK_PORTE PRIMARY KEY (PORTE)
);
