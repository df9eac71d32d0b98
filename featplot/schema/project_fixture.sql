-- A small survey project: an edge of pavement, a curb line, a property boundary with a
-- house, a tree, a feature taken out of the drawing and a feature whose shots were all
-- rejected. Coordinates are state-plane feet.

INSERT INTO [Project Parameters] VALUES (1, 0, 1, 'C:\Projects\SR-31\topo.dgn', 1);

INSERT INTO [Feature Data] VALUES
  (1001, 12, 101, 4, 'EP LT SR 31',        '2024-05-14 08:12:40', 1, 2,   'JMK', NULL),
  (1002, 12, 205, 3, '',                   '2024-05-14 08:31:05', 1, 0,   'JMK', 'curb ramp at sta 12+40'),
  (1003, 13, 310, 3, 'R/W LINE',           '2024-05-14 09:02:17', 1, 0,   'DLS', NULL),
  (1004, 13, 150, 4, NULL,                 '2024-05-14 09:40:51', 1, 0,   'DLS', NULL),
  (1005, 14, 402, 1, '24" OAK',            '2024-05-15 10:05:00', 1, 0,   'JMK', NULL),
  (1006, 14, 101, 2, 'DUPLICATE EP',       '2024-05-15 10:20:33', 0, 2,   'JMK', 'reshot as 1001'),
  (1007, 15, 520, 2, 'FENCE N SIDE',       NULL,                  1, 0,   'DLS', NULL);

-- Columns named, as the table's physical order differs from the order the shots are read in.
INSERT INTO [Survey data shots]
  ([Feature Tag Number], [Shot Number], [Point Type], [DTM Code], [X Coordinate],
   [Y Coordinate], [Z Coordinate (elevation)], [Reflector Height], [Plot Elevation],
   [Good Point], [Horizontal Angle], [Slope Distance])
VALUES
  (1001, 1, 1, 3, 612345.678, 2104567.891, 845.32,  5.0, 1, 1, 112.4530, 148.220),
  (1001, 2, 1, 3, 612395.112, 2104571.407, 845.915, 5.0, 1, 1, 108.1012, 190.415),
  (1001, 3, 1, 3, 612444.870, 2104575.002, 846.48,  5.0, 0, 0, 104.3344, 233.108),
  (1001, 4, 2, 3, 612494.205, 2104578.663, 847.061, 5.0, 1, 1, 101.0158, 276.930),
  (1002, 1, 1, 4, 612346.010, 2104580.250, 845.81,  5.0, 0, 1, 115.2020, 150.004),
  (1002, 2, 1, 4, 612420.733, 2104585.118, 846.70,  5.0, 0, 1, 109.5533, 215.661),
  (1002, 3, 1, 4, 612495.404, 2104590.877, 847.59,  5.0, 0, 1, 105.0021, 281.377),
  (1003, 1, 5, 0, 612300.000, 2104650.000, 850.10,  6.5, 0, 1, 130.0000, 180.500),
  (1003, 2, 5, 0, 612400.000, 2104750.000, 852.33,  6.5, 0, 1, 125.1240, 250.002),
  (1003, 3, 5, 0, 612500.000, 2104750.000, 853.02,  6.5, 0, 1, 118.4001, 310.900),
  (1004, 1, 7, 0, 612410.250, 2104700.500, 852.00,  5.25, 0, 1, 127.0000, 205.000),
  (1004, 2, 7, 0, 612450.250, 2104700.500, 852.00,  5.25, 0, 1, 121.0000, 235.000),
  (1004, 3, 7, 0, 612450.250, 2104730.500, 852.00,  5.25, 0, 1, 123.0000, 250.000),
  (1004, 4, 7, 0, 612410.250, 2104730.500, 852.00,  5.25, 0, 1, 129.0000, 228.000),
  (1005, 1, 9, 0, 612380.440, 2104620.080, 848.77,  5.0, 1, 1, 119.3050, 170.300),
  (1006, 1, 1, 3, 612345.600, 2104567.900, 845.30,  5.0, 1, 1, 112.4500, 148.200),
  (1006, 2, 1, 3, 612395.100, 2104571.400, 845.90,  5.0, 1, 1, 108.1000, 190.400),
  (1007, 1, 3, 0, 612300.000, 2104800.000, 855.00,  5.0, 0, 0, 135.0000, 300.000),
  (1007, 2, 3, 0, 612600.000, 2104800.000, 856.00,  5.0, 0, 0, 110.0000, 420.000);

-- Shot 2 of the pavement edge and shot 1 of the tree were taken with the prism offset.
INSERT INTO [Eccentric Data] VALUES
  (1001, 2, 1, 1.25),
  (1005, 1, 2, 3.5);

INSERT INTO [Curb and Gutter Data] VALUES
  (1002, 2, 0, 2.5);

-- The right-of-way line: a tangent, a curve to the left, a tangent. Bearings are in the
-- stored form: quadrant letter, degrees, minutes and seconds, quadrant letter, one space apart.
INSERT INTO [Property Line Data] VALUES
  (1003, 1, 0, 141.42, 'N 45 00 00 E', 0),
  (1003, 2, 1, 100.00, 'N 90 00 00 E', -350.0),
  (1003, 3, 0, 75.50,  'S 12 30 45 E', 0);

INSERT INTO [TC House Data] VALUES
  (1004, 1, 0, 40.0),
  (1004, 2, 1, 30.0),
  (1004, 3, 2, 40.0),
  (1004, 4, 3, 30.0);
