# The peer stage's ground: a hilly square with rocks, static bodies for the rays, the same on
# every run (the rocks from a fixed seed).
extends Reference

const SIZE = 240.0
const CELLS = 60
const ROCKS = 40
const NAVMESH = "res://ground_navmesh.res"

static func height_at(x, z):
	return 3.0 * sin(x * 0.05) * cos(z * 0.04) + 1.5 * sin(z * 0.11 + 1.0)

static func random_spot(rng):
	var x = rng.randf_range(-SIZE * 0.4, SIZE * 0.4)
	var z = rng.randf_range(-SIZE * 0.4, SIZE * 0.4)
	return Vector3(x, height_at(x, z), z)

static func hills():
	var st = SurfaceTool.new()
	st.begin(Mesh.PRIMITIVE_TRIANGLES)
	var cell = SIZE / CELLS
	var half = SIZE / 2
	for i in range(CELLS):
		for j in range(CELLS):
			var x0 = -half + i * cell
			var z0 = -half + j * cell
			var a = Vector3(x0, height_at(x0, z0), z0)
			var b = Vector3(x0 + cell, height_at(x0 + cell, z0), z0)
			var c = Vector3(x0, height_at(x0, z0 + cell), z0 + cell)
			var d = Vector3(x0 + cell, height_at(x0 + cell, z0 + cell), z0 + cell)
			for v in [a, b, c, b, d, c]:  # clockwise from above: facing up in Godot
				st.add_vertex(v)
	st.generate_normals()
	return st.commit()

static func solid(mesh, at):
	var instance = MeshInstance.new()
	instance.mesh = mesh
	instance.translation = at
	var body = StaticBody.new()
	var shape = CollisionShape.new()
	shape.shape = mesh.create_trimesh_shape()
	body.add_child(shape)
	instance.add_child(body)
	return instance

# Fills parent with the ground and its rocks.
static func build(parent):
	var rng = RandomNumberGenerator.new()
	rng.seed = 11
	parent.add_child(solid(hills(), Vector3()))
	var rock = CubeMesh.new()
	rock.size = Vector3(3, 4, 3)
	for i in range(ROCKS):
		parent.add_child(solid(rock, random_spot(rng)))

static func navmesh_settings():
	var navmesh = NavigationMesh.new()
	navmesh.set_agent_radius(0.5)
	navmesh.set_agent_max_climb(0.5)
	navmesh.set_cell_size(0.3)
	navmesh.set_cell_height(0.2)
	return navmesh
