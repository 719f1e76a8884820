# The tests a build tree has, as CTest lists them.
add_test(AlarmPlanTest.Plays "true")
add_test(Jobs/JobSolutionTest.TheSolutionEndsInAPayOut/job1 "true")
add_test(Jobs/JobSolutionTest.TheSolutionEndsInAPayOut/job2 "true")
add_test(LevelPaintTest.Paints "true")
